// What the decoders have in common: the bitmap that they fill, their progress and their failure.
#pragma once

#include <exception>
#include <functional>

#include "platform/graphics/dib.h"
#include "platform/images/image_library.h"

namespace platform::images {

struct DecodeError : std::exception {
    explicit DecodeError(ImageError why) : code(why) {}
    const char* what() const noexcept override { return "The image cannot be decoded"; }

    ImageError code;
};

// Is told how far a decoding has come, and answers whether to go on.
using Progress = std::function<bool(uint64_t done, uint64_t total)>;

// No image is decoded that would take more memory.
inline constexpr uint64_t kLargestPicture = uint64_t{256} << 20;

// The size and depth of a picture, as a decoder would keep it or as a file's header announces it.
struct PictureShape {
    uint64_t width = 0;
    uint64_t height = 0;
    unsigned bit_count = 0;

    bool IsOverLarge() const {
        return height != 0 && DibRowBytes(width, bit_count) > kLargestPicture / height;
    }
};

// A packed bitmap in a block of global memory, all zeros at first.
class Picture {
  public:
    // Of 1, 8 or 24 bits a pixel. Throws DecodeError.
    Picture(int width, int height, int bit_count);
    Picture(Picture&& other) noexcept : header_(other.header_), block_(std::exchange(other.block_, {})) {}
    Picture& operator=(Picture&&) = delete;
    ~Picture();

    const BITMAPINFOHEADER& header() const { return header_; }
    HGLOBAL block() const { return block_; }

    // An index beyond the colour table is passed over.
    void SetColour(size_t index, COLORREF colour);

    // Counted from the top.
    std::span<char> Row(int y);

  private:
    size_t ColourCount() const { return header_.biBitCount <= 8 ? size_t{1} << header_.biBitCount : 0; }
    size_t BitsOffset() const { return sizeof header_ + ColourCount() * sizeof(RGBQUAD); }

    BITMAPINFOHEADER header_;
    HGLOBAL block_{};
};

// In a row of 24 bits a pixel.
inline void SetPixel(std::span<char> row, size_t x, COLORREF colour) {
    row[3 * x] = static_cast<char>(GetBValue(colour));
    row[3 * x + 1] = static_cast<char>(GetGValue(colour));
    row[3 * x + 2] = static_cast<char>(GetRValue(colour));
}

}  // namespace platform::images
