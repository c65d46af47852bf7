/*
 * Makes a Drawing into an Artwork: a box with a margin and callbacks that paint it on a page. For
 * a page, a Painter goes through the objects in their order, so later ones cover earlier ones.
 * DrawShape picks the Draw for the kind of shape, which fits the coordinates to the page, sets its
 * pen, brush or text attributes and calls the imaging library. Those attributes stay in the device
 * context from one object to the next, so a Draw must set what it depends on and undo what others
 * do not expect.
 */
#include "host/drawing_painter.h"

#include <cmath>

#include "host/area_splitting.h"
#include "host/errors.h"
#include "host/record_parts.h"
#include "platform/graphics/drawing.h"
#include "runtime/numbers.h"

namespace varnholt::host {
namespace {

// Shares of the drawing's longer side.
constexpr double kMargin = 0.02;
constexpr float kMarkerSize = 0.008F;

constexpr int16_t kMarker = -1;
constexpr float kSmallestText = 1;
constexpr float kShortestDashPattern = 4;

// Rounds before converting: 2.7 becomes 3, where cutting off the fraction would give 2.
int16_t Rounded(float value) { return TruncateTo<int16_t>(std::round(value)); }

int16_t PenStyle(const Page& page, const LineAttributes& line) {
    // The value is handed on as a pen style number, so the enumerators of LinePattern have to
    // match those numbers.
    if (line.style != LinePattern::kCustom) return static_cast<int16_t>(line.style);
    std::vector<float> lengths;
    float period = 0;
    // A dash of length 0 is a dot.
    for (const double dash : DashesOf(line))
        period += lengths.emplace_back(std::max(1.0F, std::round(page.fit.Length(dash))));
    // The lengths are whole page units of at least 1, so that a dot does not vanish. Dashes that
    // fit to 3.4 and 0 become 3 and 1, a period of 4, which is kept; 1 and 0 become 1 and 1, which
    // is too fine and drawn solid.
    if (lengths.size() < 2 || period < kShortestDashPattern) return PS_SOLID;
    return page.imaging.IMADefineLineStyle(lengths.data(), static_cast<int16_t>(lengths.size()));
}

class Painter {
  public:
    explicit Painter(const Page& page) : page_(page), ima_(page.imaging), gdc_(page.gdc) {
        ima_.IMASetSymbol(gdc_, kMarker);
        // Set once, since no Draw changes the symbol or its size. A page 1000 wide and 700 high
        // gets markers of 8.
        ima_.IMASetSymbolSize(gdc_, kMarkerSize * static_cast<float>(std::max(page.size.cx, page.size.cy)));
    }

    void DrawShape(const Drawing::Shape& shape, const Drawing::Style& style) const {
        std::visit(
            [&](const auto& part) {
                // Shapes that are kept aside come as pointers and are dereferenced, so that every
                // Draw takes a reference. A new kind of shape does not compile until it has a
                // Draw.
                if constexpr (std::is_pointer_v<std::decay_t<decltype(part)>>) {
                    Draw(*part, style);
                } else {
                    Draw(part, style);
                }
            },
            shape);
    }

  private:
    WorldBox Box(const ExtentRect& box) const {
        const WorldPoint2D a = page_.fit({box.min_x, box.max_y});
        const WorldPoint2D b = page_.fit({box.max_x, box.min_y});
        // Sorted after fitting, so the box is in order whichever way the page's axes run.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    PageRing OnPage(Vertices points) const {
        PageRing fitted(points.size());
        std::ranges::transform(points, fitted.begin(), page_.fit);
        return fitted;
    }

    void SetPen(const LineAttributes& line) const {
        ima_.IMASetPenColor(gdc_, ColorRefOf(line.colour));
        ima_.IMASetPenStyle(gdc_, PenStyle(page_, line));
        ima_.IMASetPenWidth(gdc_, Rounded(page_.fit.Length(std::abs(line.width))));
        // Leaves the gaps of a dashed line unpainted.
        ima_.IMASetPenBkMode(gdc_, TRANSPARENT);
    }

    void SetPenAndBrush(const Drawing::Style& style) const {
        SetPen(style.line);
        const FillAttributes fill = style.fill;
        // The size is passed as 16 bits, so a longer pattern is not offered at all.
        const bool has_pattern = std::in_range<uint16_t>(style.pattern.size()) && !style.pattern.empty() &&
                                 ima_.IMASetBrushPattern(gdc_, style.pattern.data(), style.pattern.size());
        // A pattern fill whose pattern is missing or refused turns hollow, rather than use a
        // pattern left in the device context by an earlier object.
        const FillStyle fill_style =
            fill.style >= FillStyle::kPattern && !has_pattern ? FillStyle::kHollow : fill.style;
        ima_.IMASetBrushStyle(gdc_, static_cast<uint16_t>(fill_style));
        ima_.IMASetBrushColor(gdc_, ColorRefOf(fill.colour));
        ima_.IMASetBrushBkColor(gdc_, ColorRefOf(fill.background));
        ima_.IMASetBrushBkMode(gdc_, fill.background_mode == BackgroundMode::kOpaque ? OPAQUE : TRANSPARENT);
    }

    void Polyline(std::span<const WorldPoint2D> points) const {
        while (points.size() >= 2) {
            const size_t count = std::min<size_t>(points.size(), kMaxPolylinePoints);
            Require(ima_.IMAPolyline2D(gdc_, points.data(), static_cast<int16_t>(count)));
            // The next run starts with the last point of this one, or a segment would be missing
            // between them. With a limit of 4, six points go as 0 to 3 and 3 to 5; the single
            // point that remains ends the loop.
            points = points.subspan(count - 1);
        }
    }

    void Polygons(const PageArea& area) const {
        PageRing points;
        std::vector<int16_t> sizes;
        for (const PageRing& ring : area) {
            points.insert(points.end(), ring.begin(), ring.end());
            sizes.push_back(static_cast<int16_t>(ring.size()));
        }
        // The rings of an area go out in one call, as separate polygons would fill its holes. The
        // counts are 16 bits wide, so callers keep an area within kMaxPolygonPoints.
        if (sizes.size() == 1) Require(ima_.IMAPolygon2D(gdc_, points.data(), sizes[0]));
        if (sizes.size() > 1)
            Require(
                ima_.IMAPolyPolygon2D(gdc_, points.data(), sizes.data(), static_cast<int16_t>(sizes.size())));
    }

    void Draw(const Drawing::Point& point, const Drawing::Style& style) const {
        const WorldPoint2D at = page_.fit(point.at);
        ima_.IMASetTextColor(gdc_, ColorRefOf(style.line.colour));
        Require(ima_.IMADrawSymbols(gdc_, &at, 1));
    }

    void Draw(const Drawing::Line& line, const Drawing::Style& style) const {
        SetPen(style.line);
        Polyline(OnPage(line.points));
    }

    void Draw(const Drawing::Area& area, const Drawing::Style& style) const {
        PageArea rings;
        Vertices rest = area.points;
        for (const uint32_t size : area.ring_sizes) {
            // A ring with fewer than 2 points is left out, but its points are still stepped over,
            // so that the next ring starts at the right place.
            if (size >= 2) rings.push_back(OnPage(rest.first(size)));
            rest = rest.subspan(size);
        }
        SetPenAndBrush(style);
        if (PointCount(rings) <= kMaxPolygonPoints) return Polygons(rings);

        // An area too large for one call is filled in pieces without a pen, which would otherwise
        // draw the cuts between them. The pen is then set again and the whole rings are traced on
        // top of the fill.
        if (style.fill.style != FillStyle::kHollow && !page_.is_outline_only) {
            ima_.IMASetPenStyle(gdc_, PS_NULL);
            for (const PageArea& piece : SplitArea(rings, kMaxPolygonPoints)) Polygons(piece);
            SetPen(style.line);
        }
        for (PageRing& ring : rings) {
            // A polyline does not close itself as a polygon does.
            if (ring.back() != ring.front()) ring.push_back(ring.front());
            Polyline(ring);
        }
    }

    void Draw(const Drawing::Figure& figure, const Drawing::Style& style) const {
        const WorldBox box = Box(figure.box);
        const WorldPoint2D radii{page_.fit.Length(std::abs(figure.corner.x)),
                                 page_.fit.Length(std::abs(figure.corner.y))};
        SetPenAndBrush(style);
        Require(figure.type == DR_ELLIPSE     ? ima_.IMAEllipse(gdc_, &box)
                : figure.type == DR_RECTANGLE ? ima_.IMARectangle(gdc_, &box)
                                              : ima_.IMARoundRect(gdc_, &box, &radii));
    }

    void Draw(const Drawing::Text& text, const Drawing::Style& style) const {
        const float height = page_.fit.Length(text.height);
        if (text.value.empty() || height < kSmallestText) return;
        ima_.IMASetTextColor(gdc_, ColorRefOf(style.fill.colour));
        const bool is_known = SetFace(ima_, gdc_, text.face, text.style);
        // The pitch and family serve as a hint when the face is not known.
        ima_.IMASetPitchAndFamily(gdc_, is_known ? 0 : text.pitch_and_family);
        ima_.IMASetTextHeight(gdc_, height);
        ima_.IMASetTextAlign(gdc_, text.alignment);

        const WorldPoint2D at = page_.fit(text.at);
        const auto cosine = static_cast<float>(std::cos(text.angle));
        const auto sine = static_cast<float>(std::sin(text.angle));
        // A ratio that is zero, negative or not a number counts as 1, and one above 100 as 100.
        const auto stretch = static_cast<float>(text.width_ratio > 0 ? std::min(text.width_ratio, 100.0) : 1);
        // Stretches the text along its baseline, turns it and moves it to its point, which is why
        // it is drawn at the origin. The stretch is in the first pair alone, so the height stays.
        const Matrix2D placed{stretch * cosine, -stretch * sine, sine, cosine, at.x, at.y};
        const Matrix2D identity;
        const WorldPoint2D origin;
        ima_.IMAModifyMatrix2D(gdc_, &placed, kModifyReplace);
        const bool drawn = ima_.IMADrawText(gdc_, &origin, text.value.c_str());
        // Reset before the result is checked: a failure that left the method earlier would leave
        // the matrix on for whatever is drawn next.
        ima_.IMAModifyMatrix2D(gdc_, &identity, kModifyReplace);
        Require(drawn);
    }

    // The imaging library draws no pictures, but lends its device context.
    void Draw(const Drawing::Picture& picture, const Drawing::Style& /*style*/) const {
        const auto dib = ParsePackedDib(picture.bitmap);
        const WorldBox box = Box(picture.box);
        // A bitmap that cannot be parsed is passed over without a word, while one that fails to
        // draw ends the painting.
        if (page_.is_outline_only || !dib) return;
        if (!StretchDIBits(ima_.IMAGetWindowsDC(gdc_),
                           {Rounded(box.x0), Rounded(box.y0), Rounded(box.x1), Rounded(box.y1)}, *dib)) {
            throw HostError("a picture could not be drawn");
        }
    }

    const Page& page_;
    const ImaEntryTable& ima_;
    GDC gdc_;
};

ExtentRect WithMargin(const Drawing& drawing) {
    // A drawing without objects still has its initial extents, whose minimum lies above the
    // maximum.
    const ExtentRect box = drawing.extents.min_x <= drawing.extents.max_x ? drawing.extents : ExtentRect();
    const double width = box.max_x - box.min_x;
    const double height = box.max_y - box.min_y;
    // A picture on its own fills the page to the edge, unless it is less than 1 unit wide or high.
    if (drawing.objects.size() == 1 && drawing.objects[0].kind == Drawing::Object::kPicture && width >= 1 &&
        height >= 1)
        return box;
    // A margin must not vanish beside large coordinates, nor make the scale overflow.
    const double least = std::max({std::abs(box.min_x), std::abs(box.min_y), 1e-20}) * 1e-9;
    // A box of 200 by 100 gets a margin of 4, and a single point gets 1. A point at x = 1e12 gets
    // 1000, the least that is allowed there.
    const double margin = std::max(least, width > 0 || height > 0 ? kMargin * std::max(width, height) : 1);
    return {box.min_x - margin, box.max_y + margin, box.max_x + margin, box.min_y - margin};
}

}  // namespace

Artwork ArtworkOf(const std::shared_ptr<const Drawing>& drawing) {
    // The callbacks share ownership, so the drawing lives as long as the artwork does.
    const auto draw = [drawing](const Page& page) {
        Painter painter(page);
        for (const Drawing::Object& object : drawing->objects) {
            // Asked before each object, so a cancelled page keeps what has been drawn so far.
            if (page.is_cancelled && page.is_cancelled()) return;
            painter.DrawShape(drawing->ShapeOf(object), drawing->StyleOf(object));
        }
    };
    const auto define_line_styles = [drawing](const Page& page) {
        // Called for its effect of defining the custom line styles; the numbers it answers are
        // dropped.
        for (const Drawing::Style& style : drawing->styles) PenStyle(page, style.line);
    };
    // The test for objects is needed because all_of is true of an empty drawing.
    const bool is_pictures_only =
        !drawing->objects.empty() && std::ranges::all_of(drawing->objects, [](const Drawing::Object& object) {
            return object.kind == Drawing::Object::kPicture;
        });
    return {WithMargin(*drawing), draw, define_line_styles, is_pictures_only};
}

}  // namespace varnholt::host
