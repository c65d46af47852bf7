// The bitmaps in a metafile's records.
#pragma once

#include "graphicsimport/metafile/device_state.h"
#include "platform/kernel/byte_reader.h"

namespace varnholt::graphicsimport::metafile {

// What the colour table of a record's bitmap holds.
enum : uint16_t { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1 };

// The rest of a record as a packed bitmap with real colours and all of its bits. A record that ends before
// them throws TruncatedInput.
std::string ReadPackedBitmap(ByteReader& record, uint16_t usage, const Palette& palette);

}  // namespace varnholt::graphicsimport::metafile
