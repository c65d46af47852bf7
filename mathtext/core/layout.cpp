/*
 * Turns parsed lines into positions: each line is measured on its own, and its width and height
 * decide where it and the next one go. MeasureBounds and LayoutText follow the context's
 * alignment, while MeasureExtent looks at the first line alone. LayoutText measures each line
 * again before drawing it, because the bounds cover only the whole block.
 */
#include "mathtext/core/layout.h"

#include <algorithm>

#include "platform/kernel/scope_exit.h"

namespace varnholt::mathtext {
namespace {

// How much of a line's width lies left of the drawing point.
float LeftShare(TextAlignWord alignment) {
    const TextAlignWord across = alignment & kTextHorizontalMask;
    if (across == kTextCentre) return 0.5F;
    return across == kTextRight ? 1 : 0;
}

// For baseline alignment, y is the first line's baseline: with y 100 and bounds.y0 -8 the block
// starts at 92, and LayoutText subtracts the -8 again to draw at 100.
float TopOfBlock(TextAlignWord alignment, float y, const TextBounds& bounds) {
    switch (alignment & kTextVerticalMask) {
        case kTextBaseline: return y + bounds.y0;
        case kTextBottom: return y - (bounds.y1 - bounds.y0);
        default: return y;
    }
}

// An empty line takes up the text height.
float LineSpacing(const Surface& surface, const LineMeasure& line) {
    return line.Height() != 0 ? line.Height() : surface.ima.IMAGetTextHeight(surface.gdc);
}

}  // namespace

bool MeasureBounds(const Surface& surface, const Lines& lines, TextBounds& bounds) {
    const float left_share = LeftShare(surface.ima.IMAGetTextAlign(surface.gdc));
    float first_width = 0;
    TextBounds block;
    for (const Line& line : lines) {
        const std::optional<LineMeasure> measure = MeasureLine(surface, line);
        if (!measure) return false;
        if (&line == &lines.front()) {
            first_width = measure->width;
            block.y0 = block.y1 = measure->bounds.y0;
        }
        // Where this line starts, seen from the start of the first. Centred, widths of 100 and 60
        // give 20, and a wider second line of 140 gives -20.
        const float start = (first_width - measure->width) * left_share;
        block.x0 = std::min(block.x0, start + measure->bounds.x0);
        block.x1 = std::max(block.x1, start + measure->bounds.x1);
        block.y1 += LineSpacing(surface, *measure);
    }
    bounds = block;
    return true;
}

bool MeasureExtent(const Surface& surface, const Lines& lines, TextExtent& extent) {
    const std::optional<LineMeasure> first = MeasureLine(surface, lines.front());
    if (!first) return false;
    // A single empty line has height 0, while an empty first line among several counts with the
    // text height.
    extent = {first->width, lines.size() > 1 ? LineSpacing(surface, *first) : first->Height()};
    return true;
}

bool LayoutText(const Surface& surface, const Lines& lines, WorldPoint2D at, TextBounds bounds) {
    // MeasureBounds reads the alignment from the context, so it has to run before baseline and
    // left are set below.
    if (bounds == TextBounds{} && !MeasureBounds(surface, lines, bounds)) return false;

    const TextAlignWord alignment = surface.ima.IMAGetTextAlign(surface.gdc);
    surface.ima.IMASetTextAlign(surface.gdc, kTextBaseline | kTextLeft);
    const ScopeExit restore([&] { surface.ima.IMASetTextAlign(surface.gdc, alignment); });

    float top = TopOfBlock(alignment, at.y, bounds);
    for (const Line& line : lines) {
        const std::optional<LineMeasure> measure = MeasureLine(surface, line);
        if (!measure) return false;
        const WorldPoint2D start{at.x - measure->width * LeftShare(alignment), top - measure->bounds.y0};
        if (!DrawLine(surface, line, start)) return false;
        top += surface.downward * LineSpacing(surface, *measure);
    }
    return true;
}

}  // namespace varnholt::mathtext
