// One page with every marker, line style, fill, shape and way of drawing text.
#pragma once

#include <string>
#include <vector>

#include "varnholt/imaging.h"

namespace varnholt::test {

// In world units, with y pointing up.
inline constexpr float kPageWidth = 800;
inline constexpr float kPageHeight = 600;

// Something that was drawn, and the box that it lies in.
struct PageItem {
    std::string name;
    WorldBox box;
    bool drawn;
};

// Defines the page's line styles. A DXF file lists those that exist when it is begun.
std::vector<int16_t> DefinePageStyles(const ImaEntryTable& ima);

// `scale` is the device units of a world unit. The page's top left corner is the device's origin.
std::vector<PageItem> DrawSamplePage(const ImaEntryTable& ima, GDC gdc, float scale);

}  // namespace varnholt::test
