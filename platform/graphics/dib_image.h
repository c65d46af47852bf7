// Inside the platform layer: the pixels of a device-independent bitmap.
#pragma once

#include <array>
#include <span>

#include <QImage>

#include "platform/graphics/dib.h"

namespace platform {

// Of one bit a pixel, of indices into its colour table, or in Format_RGB32. Null when the parts do not fit
// together or there is no memory.
QImage ImageOfDib(const Dib& dib);

// The bitmap stretched to `size`, or of it the part `part`, in Format_RGB32 and made on the calling thread.
// Along an axis where the bitmap is reduced each pixel is the average of the area that it covers, read from
// the bitmap's bits a row at a time, so that beside the bitmap only the result and a few rows of sums are
// held; along one where it is enlarged each pixel is that of the bitmap nearest to its centre. A mirrored
// axis runs from the far side. The parts have been checked. Throws std::bad_alloc when there is no memory.
QImage ResampledDib(const Dib& dib, QSize size, const QRect& part, Qt::Orientations mirrored = {});
inline QImage ResampledDib(const Dib& dib, QSize size) { return ResampledDib(dib, size, QRect({}, size)); }

// A row of an image in Format_RGB32 or Format_ARGB32, or else the row converted to the latter in `scratch`: a
// row at a time, since Qt converts a larger image on threads of its own.
std::span<const QRgb> RgbRow(const QImage& image, int y, QImage& scratch);

// The colour table, black past its end.
using DibPalette = std::array<QRgb, 256>;
DibPalette PaletteOfDib(const Dib& dib);

// The index at a column of a row of up to 8 bits a pixel, and the colour at one of 16, 24 or 32 bits.
unsigned DibIndexAt(const uint8_t* row, size_t x, unsigned bit_count);
QRgb DibColourAt(const uint8_t* row, size_t x, unsigned bit_count);

}  // namespace platform
