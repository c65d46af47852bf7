// Draws a drawing through the imaging library.
#pragma once

#include <memory>

#include "host/drawing.h"
#include "host/imaging.h"

namespace varnholt::host {

// With a narrow margin, unless the drawing is one picture.
Artwork ArtworkOf(const std::shared_ptr<const Drawing>& drawing);

}  // namespace varnholt::host
