// The symbol font engine, loaded for one import, as the source of the faces of symbol sets.
#pragma once

#include "graphicsimport/plot/plot_reader.h"
#include "runtime/plugin_binding.h"
#include "varnholt/fonts.h"

namespace varnholt::graphicsimport::plot {

class SymbolEngine {
  public:
    // When the engine is not to be had, the caller is warned and no symbol set is known.
    explicit SymbolEngine(const CallerInstance& caller);

    // A set that the engine does not know gets a face named after its file, for the host to resolve.
    SymbolFace SelectSymbolSet(std::string_view name) const;

  private:
    uint16_t Load(const CallerInstance& caller);
    bool Describe(const std::string& file_name, SymbolFace& face) const;

    PluginLibrary<KfeEntryTable> library_;
    PluginInstance instance_;
};

}  // namespace varnholt::graphicsimport::plot
