// Cuts an area with too many points into pieces that fill the same ground.
#pragma once

#include <vector>

#include "varnholt/imaging.h"

namespace varnholt::host {

using PageRing = std::vector<WorldPoint2D>;
using PageArea = std::vector<PageRing>;

size_t PointCount(const PageArea& area);

// Each piece has at most `most_points`. One that is smaller than a device unit and still has more is left
// out.
std::vector<PageArea> SplitArea(PageArea area, size_t most_points);

}  // namespace varnholt::host
