// The decoders, each from a file's bytes to a picture. They throw DecodeError, or TruncatedInput for a file
// that ends too early.
#pragma once

#include "platform/images/picture.h"

namespace platform::images {

// Needs only the start of the file.
std::optional<ImageType> TypeOfImage(std::string_view bytes);

bool IsPcx(std::string_view bytes);
Picture DecodePcx(std::string_view bytes, const Progress& progress);
Picture DecodeDcx(std::string_view bytes, int page, const Progress& progress);

// The format has no signature, so this asks whether the header makes sense.
bool IsTarga(std::string_view bytes);
Picture DecodeTarga(std::string_view bytes, const Progress& progress);

Picture DecodeBmp(std::string_view bytes, const Progress& progress);

// A channel's value from 0 to `top`, as a level from 0 to 255, rounded.
constexpr unsigned ScaledLevel(uint64_t value, uint64_t top) {
    return top == 0 ? 0 : static_cast<unsigned>((value * 255 + top / 2) / top);
}

// A colour of levels from 0 to 255, as it shows when laid over white.
constexpr COLORREF OverWhite(unsigned red, unsigned green, unsigned blue, unsigned alpha) {
    const auto mixed = [alpha](unsigned level) { return 255 - (255 - level) * alpha / 255; };
    return RGB(mixed(red), mixed(green), mixed(blue));
}

// `format` is Qt's name for it. What is transparent is laid over white.
Picture DecodeWithQt(std::string_view bytes, const char* format, int page, const Progress& progress);

// What the headers of a file announce, so that an over-large picture is refused before the file is read.
// Those of our own decoders take the start of a file of `size` bytes, and throw as the decoders would, also
// where the start does not tell.
PictureShape AnnouncedBmp(std::string_view start, uint64_t size);
PictureShape AnnouncedPcx(std::string_view start, uint64_t size);
PictureShape AnnouncedTarga(std::string_view start, uint64_t size);

// Where a page of a DCX file starts and where the next one does, or 0 for the last one.
std::pair<uint32_t, uint32_t> DcxPage(std::string_view bytes, int page);

// Answers as many of `length` bytes at `offset` as the file has.
using FileReader = std::function<std::string(uint64_t offset, size_t length)>;

// Lets Qt's reader seek what it needs in a file of `size` bytes. Nothing where it cannot tell.
std::optional<PictureShape> AnnouncedByQt(const FileReader& read, uint64_t size, const char* format,
                                          int page);

}  // namespace platform::images
