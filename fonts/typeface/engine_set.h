// The font engines of the process and the merged list of their faces, which all instances of the typeface
// manager share, and one caller's instances of those engines.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "runtime/plugin_binding.h"
#include "varnholt/fonts.h"

namespace varnholt::fonts {

// How to ask for a face: its engine, a caller's instance of that, and the engine's own index.
struct FaceSource {
    const KfeEntryTable& engine;
    CallerInstance* instance;
    int16_t face;
};

struct SharedEngines;

class EngineSet {
  public:
    EngineSet();
    EngineSet(const EngineSet&) = delete;
    EngineSet& operator=(const EngineSet&) = delete;
    ~EngineSet();

    // Loads the engines that the caller's profile lists, unless another caller holds them already, and
    // creates an instance of each. A failure is reported.
    bool Open(const CallerInstance& caller);

    // False, with a notice, when an engine refuses to destroy its instance.
    bool Close(const CallerInstance& caller);

    // By global index. The list is made on first need.
    std::span<const FaceRecord> Faces();
    bool HasFace(int index) { return index >= 0 && index < std::ssize(Faces()); }
    FaceSource SourceOf(int index) const;

  private:
    std::shared_ptr<SharedEngines> shared_;
    std::vector<PluginInstance> instances_;  // In the order of the engines.
};

}  // namespace varnholt::fonts
