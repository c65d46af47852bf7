// The entries of ACCUSOF2.DLL, which recognises bitmap files and decodes them. Callers load it at run time.
// The entries of unserved_entries.inc are there too, and answer kImageNotServed.
#pragma once

#include "platform/kernel/open_file.h"
#include "platform/kernel/types.h"

namespace platform {

// The codes up to kLastImageType that are not named here stand for kinds of these, and are never answered.
enum ImageType : int16_t {
    kTiffImage = 0,
    kPcxImage = 1,
    kBmpImage = 2,
    kTargaImage = 3,
    kGifImage = 4,
    kDcxImage = 11,
    kJpegImage = 13,
    kPngImage = 15,
    kLastImageType = 17,
};

enum ImageError : int16_t {
    kImageNoMemory = -1,
    kImageCannotOpen = -2,
    kImageDamaged = -3,
    kImageUnknownFormat = -7,
    kImageUnsupported = -8,  // A kind of a known format that cannot be decoded.
    kImageNoSuchPage = -11,
    kImageCancelled = -12,
    kImageNotServed = -13,
};

// Is called `total` times in the course of a decoding. Any answer but 0 cancels it.
using ImageProgress = int16_t(void* user_data, int16_t total);

extern "C" {
// An ImageType, or an ImageError. Only the contents count, not the name.
int16_t IMGLOW_GET_FILETYPE(const char* path);

int16_t IMG_SET_STATUSBAR(void* user_data, ImageProgress* progress, BOOL on);

// Decodes one page, counted from 0, of the image at an offset in the file; a length of 0 is all the rest.
// Answers a bitmap handle, or an ImageError.
int16_t IMG_DECOMPRESS_BITMAP_FD(HFILE file, uint32_t offset, uint32_t length, int16_t page);

// The block of a packed bitmap of 1, 8 or 24 bits a pixel, which goes with its handle. 0 for a bad handle.
HGLOBAL IMG_BITMAP_INFO(int16_t bitmap, int16_t* width, int16_t* height, int16_t* bits_per_pixel);

int16_t IMG_DELETE_BITMAP(int16_t bitmap);
}

}  // namespace platform
