// Two ways to thin out a line. Both keep its ends, and leave alone a line of up to four vertices and a closed
// one that would keep fewer than four.
#pragma once

#include <vector>

#include "varnholt/import.h"

namespace varnholt::graphicsimport::dlg {

// Keeps the vertices at which a slanting step turns back in x or in y.
void ReduceVerticesAuto(std::vector<DrawingPoint>& line);

// Keeps the vertices at which the line turns by more than an angle in radians; all, unless that is above 0.
void ReduceVerticesByAngle(std::vector<DrawingPoint>& line, double angle);

}  // namespace varnholt::graphicsimport::dlg
