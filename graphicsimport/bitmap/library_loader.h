// Loads the image library for one import.
#pragma once

#include "platform/images/image_library.h"
#include "platform/kernel/modules.h"
#include "varnholt/plugin.h"

namespace varnholt::graphicsimport::bitmap {

// The loader's strings.
enum : uint16_t {
    kLibraryFileString = 16600,
    kLoaderHelpString = 16603,
    BIL_NO_STRING = 16700,
    BIL_NOT_FOUND,
    BIL_CANNOT_LOAD,
    BIL_NO_ENTRY,
};

struct ImageLibrary {
    Library module;
    decltype(IMG_DECOMPRESS_BITMAP_FD)* Decompress = nullptr;
    decltype(IMG_BITMAP_INFO)* BitmapInfo = nullptr;
    decltype(IMG_DELETE_BITMAP)* DeleteBitmap = nullptr;
    decltype(IMGLOW_GET_FILETYPE)* GetFileType = nullptr;
    decltype(IMG_SET_STATUSBAR)* SetStatusBar = nullptr;
};

// A failure is reported under the loader's own identity, and ends the import with the id of its message.
ImageLibrary LoadImgLib(MessageCallback callback);

}  // namespace varnholt::graphicsimport::bitmap
