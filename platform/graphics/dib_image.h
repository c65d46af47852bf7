// Inside the platform layer: the pixels of a device-independent bitmap.
#pragma once

#include <QImage>

#include "platform/graphics/dib.h"

namespace platform {

// Of one bit a pixel, of indices into its colour table, or in Format_RGB32. Null when the parts do not fit
// together or there is no memory.
QImage ImageOfDib(const Dib& dib);

}  // namespace platform
