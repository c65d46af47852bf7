// The bitmap filter's one option: which image of a file that can hold several.
#pragma once

#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport::bitmap {

enum : uint16_t { kTiffKeyString = 2004, kDcxKeyString = 2006 };

// Reads it, asks for it after IMPF_OPTIONS and writes it back. Counted from 1; nothing after Cancel.
std::optional<int> ChooseImageNumber(ImportContext& context, int16_t image_type);

}  // namespace varnholt::graphicsimport::bitmap
