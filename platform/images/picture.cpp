/*
 * Builds the packed bitmap that a decoder fills: header, colour table and rows lie one after the
 * other in a single global block, which the destructor frees.
 */
#include "platform/images/picture.h"

#include <cstring>

#include "platform/kernel/global_memory.h"

namespace platform::images {

Picture::Picture(int width, int height, int bit_count)
    : header_{.biWidth = width, .biHeight = height, .biBitCount = static_cast<uint16_t>(bit_count)} {
    if (width <= 0 || height <= 0) throw DecodeError(kImageDamaged);
    const uint64_t bits = DibRowBytes(width, bit_count) * height;
    // An over-large picture leaves the block null, and so fails just as a refused allocation does.
    if (!PictureShape(width, height, bit_count).IsOverLarge()) block_ = GlobalAlloc(BitsOffset() + bits);
    if (!block_) throw DecodeError(kImageNoMemory);
    header_.biSizeImage = bits;
    std::memcpy(GlobalLock(block_).data(), &header_, sizeof header_);
}

Picture::~Picture() { GlobalFree(block_); }

void Picture::SetColour(size_t index, COLORREF colour) {
    if (index >= ColourCount()) return;
    const RGBQUAD quad = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    std::memcpy(&GlobalLock(block_)[sizeof header_ + index * sizeof quad], &quad, sizeof quad);
}

std::span<char> Picture::Row(int y) {
    const size_t size = DibRowBytes(header_.biWidth, header_.biBitCount);
    // Rows are stored bottom up: of 480, y = 0 lies last, 479 rows behind the start of the pixels.
    return GlobalLock(block_).subspan(BitsOffset() + (header_.biHeight - 1 - y) * size, size);
}

}  // namespace platform::images
