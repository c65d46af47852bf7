// The registered callers and their contexts. A context is known by its GDC alone, so two callers that draw
// into one GDC share it.
#pragma once

#include <map>

#include "varnholt/mathtext.h"
#include "varnholt/messages.h"

namespace varnholt::mathtext {

inline constexpr float kDefaultTabSpacing = 10;

struct MtxCaller {
    MessageCallback callback = nullptr;
    const ImaEntryTable* drawing = nullptr;
};

struct MtxContext {
    MtxCallerHandle owner{};
    MtxCaller caller;
    float tab_spacing = kDefaultTabSpacing;  // In average character widths.
};

class Callers {
  public:
    // Answers the lowest free handle, or 0 when all are taken.
    MtxCallerHandle Add(const MtxCaller& caller);

    // Answers how many contexts the caller had left open.
    size_t Remove(MtxCallerHandle handle);

    const MtxCaller* Find(MtxCallerHandle handle) const;

    // 0 when there is none.
    MtxCallerHandle First() const { return callers_.empty() ? MtxCallerHandle{} : callers_.begin()->first; }

    // The GDC's context, opened on first use. Null when that takes a caller and the handle names none.
    MtxContext* OpenContext(MtxCallerHandle handle, GDC gdc);
    bool CloseContext(GDC gdc) { return contexts_.erase(gdc) != 0; }

  private:
    std::map<MtxCallerHandle, MtxCaller> callers_;
    std::map<GDC, MtxContext> contexts_;
};

}  // namespace varnholt::mathtext
