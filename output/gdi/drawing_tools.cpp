/*
 * Makes GDI pens and brushes out of the stored attributes and keeps them selected in a device
 * context. RealizePenBrush compares the wanted attributes with those last realised and, for a tool
 * that differs, describes it, creates it and lets Selector swap it in. Release puts stock objects
 * in their place before the device context is closed. The objects are shared pointers, so one that
 * is replaced here lives on while a saved state still holds it.
 */
#include "output/gdi/drawing_tools.h"

#include "output/gdi/gdi_strings.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/dib.h"

namespace varnholt::output::gdi {
namespace {

// A plotter fills with one colour, so of a pattern it can use only the first of two.
LOGBRUSH PlotterBrush(const CallerInstance& caller, std::string_view pattern) {
    const std::optional<Dib> dib = ParsePackedDib(pattern);
    // A one-bit bitmap has two colours, and the first becomes a solid fill. Anything else,
    // including a pattern that does not parse, ends in the warning and an unfilled figure.
    if (dib && dib->header.biBitCount == 1)
        return {BS_SOLID, RGB(dib->colours[0].rgbRed, dib->colours[0].rgbGreen, dib->colours[0].rgbBlue)};
    ReportWarning(caller, "gdicom", kColourPatternOnPlotter);
    return {BS_HOLLOW};
}

LOGBRUSH DescriptionOf(const CallerInstance& caller, HDC dc, const BrushAttributes& brush) {
    // This test comes first, so that the later ones can take the style to be at most
    // kBrushPattern.
    if (brush.style > kBrushPattern) throw OutputError("gdicom", kUnknownFillPattern);
    if (brush.style == kBrushHollow) return {BS_HOLLOW};
    if (brush.style == kBrushSolid) return {BS_SOLID, brush.colour};
    // Hatches are numbered from kBrushFirstHatch, while GDI counts from 0: kBrushFirstHatch + 2
    // becomes hatch 2.
    if (brush.style < kBrushPattern)
        return {BS_HATCHED, brush.colour, static_cast<int16_t>(brush.style - kBrushFirstHatch)};
    // The description only views the pattern's bytes, so it must be used while the attributes
    // still hold them.
    const std::string_view pattern = brush.pattern ? *brush.pattern : std::string_view();
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_PLOTTER ? PlotterBrush(caller, pattern)
                                                       : LOGBRUSH{.style = BS_DIBPATTERN, .pattern = pattern};
}

// The host may have selected an object of its own through KTOGetWindowsDC, and left it there.
struct Selector {
    void Replace(std::shared_ptr<GdiObject>& current, GdiObject object, uint16_t out_of_sync) const {
        // Allocated before the selection, so that running out of memory leaves the device context
        // as it was.
        auto replacement = std::make_shared<GdiObject>(std::move(object));
        const HGDIOBJ former = SelectObject(dc, replacement->get());
        if (is_real_device && current && former != current->get())
            ReportMessage(caller, "gdicom", out_of_sync, nullptr, MSG_INFO);
        // The former object may be let go only now, because GDI does not delete an object properly
        // while it is selected.
        current = std::move(replacement);
    }

    const CallerInstance& caller;
    HDC dc;
    bool is_real_device;
};

}  // namespace

void DrawingTools::RealizePenBrush(const CallerInstance& caller, HDC dc, bool is_real_device,
                                   const Attributes& attributes) {
    const Selector selector{caller, dc, is_real_device};
    // Nothing has been realised at first, and an empty optional differs from any value, so the
    // first call makes both tools.
    if (realized_pen_ != attributes.pen) {
        GdiObject pen(CreatePenIndirect({attributes.pen.style, attributes.pen.width, attributes.pen.colour}));
        if (!pen) throw OutputError("gdicom", kCannotCreatePen);
        selector.Replace(pen_, std::move(pen), kPenOutOfSync);
        realized_pen_ = attributes.pen;
    }
    if (realized_brush_ != attributes.brush) {
        GdiObject brush(CreateBrushIndirect(DescriptionOf(caller, dc, attributes.brush)));
        if (!brush) throw OutputError("gdicom", kCannotCreateBrush);
        // GDI applies a brush origin to the next brush selected, so it has to be set before
        // Replace.
        if (is_real_device) SetBrushOrg(dc, attributes.brush.origin);
        selector.Replace(brush_, std::move(brush), kBrushOutOfSync);
        // Recorded last: if creation throws, the old record stays and the next drawing tries
        // again.
        realized_brush_ = attributes.brush;
    }
}

void DrawingTools::Release(const CallerInstance& caller, HDC dc, bool is_real_device) {
    const Selector selector{caller, dc, is_real_device};
    selector.Replace(pen_, GdiObject(GetStockObject(BLACK_PEN)), kPenOutOfSync);
    selector.Replace(brush_, GdiObject(GetStockObject(BLACK_BRUSH)), kBrushOutOfSync);
}

}  // namespace varnholt::output::gdi
