// The entries that are the same in every output processor.
#pragma once

#include "output/output_context.h"

namespace varnholt::output {

// The entry table but for the slots that a processor fills itself: creation, KTOGetWindowsDC, the viewport
// and the conversions, the curved figures, bitmaps and the two text slots.
OpEntryTable FrameEntries();

// For the text slot that the processor serves, and for the other.
OpTextEntry DrawTextEntry;
OpTextEntry RefuseTextEntry;

// Writes to those of the two that are not null.
BOOL CopyFrame(const Frame& frame, POINT* origin, POINT* extent);

}  // namespace varnholt::output
