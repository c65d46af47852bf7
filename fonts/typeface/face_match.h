// Chooses the face that comes nearest to a request.
#pragma once

#include <span>

#include "varnholt/fonts.h"

namespace varnholt::fonts {

// The place of the face with the best score, the earliest of equals; -1 when there are no faces.
int MatchFace(std::span<const FaceRecord> faces, const FaceRecord& request);

}  // namespace varnholt::fonts
