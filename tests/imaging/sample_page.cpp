/*
 * Draws a page that exercises the imaging functions, one named item to a cell, and reports each
 * item's box and whether it was drawn. Cells run from left to right in rows down the page, in
 * units that do not depend on the scale. Item gives each drawing its own origin and restores the
 * context afterwards, so items do not affect one another. A page is drawn once per object, because
 * the cell position and the item list run on.
 */
#include "tests/imaging/sample_page.h"

#include <functional>

#include "platform/graphics/dc.h"
#include "tests/support/bytes.h"

namespace varnholt::test {
namespace {

constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kYellow = RGB(255, 220, 80);
constexpr WorldPoint2D kMiddle;

class Page {
  public:
    Page(const ImaEntryTable& ima, GDC gdc, float scale) : ima_(ima), gdc_(gdc), scale_(scale) {}

    // Each row starts where the one before ended, so changing the order moves all that follows.
    // The cube alone sets its own place, beside the texts.
    std::vector<PageItem> Draw() {
        // Turns y to point down: at scale 10 the page's top edge lands on 0 and its bottom edge on
        // ten times the height. Replacing the matrix makes repeated drawings on one context land
        // in the same place.
        const Matrix2D to_device{scale_, 0, 0, -scale_, 0, kPageHeight * scale_};
        ima_.IMAModifyMatrix2D(gdc_, &to_device, kModifyReplace);
        // Dash lengths grow with the page, so a line style looks the same at each scale.
        ima_.IMASetLineStyleUnit(gdc_, scale_);
        ima_.IMASetBrushBkMode(gdc_, TRANSPARENT);
        Markers();
        Lines();
        Fills();
        Shapes();
        Texts();
        Cube();
        return items_;
    }

  private:
    // Leaves an empty cell at the left edge, which Item then moves on from. The old lower edge
    // becomes the new upper one.
    void StartRow(float width, float height) {
        cell_ = {0, cell_.y1, 0, cell_.y1 - height};
        cell_width_ = width;
    }

    // Draws in the next cell, whose middle is the origin.
    void Item(const std::string& name, const std::function<BOOL()>& draw) {
        // Wraps to a new row of the same size. A cell that ends exactly at the page's edge still
        // fits.
        if (cell_.x1 + cell_width_ > kPageWidth) StartRow(cell_width_, cell_.y0 - cell_.y1);
        cell_.x0 = cell_.x1;
        cell_.x1 += cell_width_;
        ima_.IMAPushGDC(gdc_);
        // Put before the matrix in force, so the shift is in page units: a cell from 32 to 64 has
        // its origin at 48.
        const Matrix2D shift{1, 0, 0, 1, (cell_.x0 + cell_.x1) / 2, (cell_.y0 + cell_.y1) / 2};
        ima_.IMAModifyMatrix2D(gdc_, &shift, kModifyBefore);
        // An item that fails is listed too, so the caller can name it.
        items_.push_back({name, cell_, draw() != 0});
        ima_.IMAPopGDC(gdc_);
    }

    // Goes before the cell's shift and so turns about the middle of the cell. The angle is in
    // radians.
    void Turn(float angle) {
        Matrix2D turn;
        ima_.IMARotate2D(&turn, angle);
        ima_.IMAModifyMatrix2D(gdc_, &turn, kModifyBefore);
    }

    void Markers() {
        StartRow(32, 32);
        std::vector<int16_t> symbols;
        // Negative numbers are the built-in symbols, positive ones are characters of the font.
        for (int16_t symbol = -1; symbol >= -kBuiltInSymbols; --symbol) symbols.push_back(symbol);
        symbols.insert(symbols.end(), {'*', '@', 'g'});
        for (const int16_t symbol : symbols) {
            Item("marker " + std::to_string(symbol), [&] {
                ima_.IMASetTextColor(gdc_, kBlue);
                ima_.IMASetSymbol(gdc_, symbol);
                ima_.IMASetSymbolSize(gdc_, 22);
                return ima_.IMADrawSymbols(gdc_, &kMiddle, 1);
            });
        }
    }

    void Lines() {
        StartRow(100, 40);
        std::vector<int16_t> styles = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
        styles.insert(styles.end(), custom_styles_.begin(), custom_styles_.end());
        constexpr WorldPoint2D kPoints[] = {{-45, -12}, {-15, 15}, {15, -15}, {45, 12}};
        // Both rounds use the same item names. Four points make a line of three pieces in the
        // first and a single cubic curve in the second.
        for (const auto draw : {ima_.IMAPolyline2D, ima_.IMABezierPolyline2D}) {
            for (const int16_t style : styles) {
                Item("line " + std::to_string(style), [&] {
                    ima_.IMASetPenStyle(gdc_, style);
                    // Pen widths are in device units, hence the scale; the last style is the one
                    // shown with a wide pen.
                    if (style == custom_styles_.back()) ima_.IMASetPenWidth(gdc_, 3 * scale_);
                    return draw(gdc_, kPoints, std::size(kPoints));
                });
            }
        }
    }

    void Fills() {
        StartRow(88, 46);
        // A whole bitmap in memory: header, two colours and eight rows. Each row is written as an
        // int, which gives the padding to four bytes, and the two halves make a check of 4 by 4
        // squares.
        const std::string checks =
            Bytes(BITMAPINFOHEADER{.biWidth = 8, .biHeight = 8, .biBitCount = 1}, RGBQUAD{0, 128, 0},
                  RGBQUAD{255, 255, 255}, 0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F);
        for (uint16_t style = kBrushHollow; style <= kBrushPattern; ++style) {
            Item("fill " + std::to_string(style), [&] {
                constexpr WorldBox kBox{-38, 18, 38, -18};
                ima_.IMASetBrushColor(gdc_, kRed);
                ima_.IMASetBrushPattern(gdc_, checks.data(), checks.size());
                ima_.IMASetBrushStyle(gdc_, style);
                return ima_.IMARectangle(gdc_, &kBox);
            });
        }
    }

    void Shapes() {
        constexpr WorldBox kBox{-34, 16, 34, -16};
        constexpr WorldPoint2D kRadii{14, 8};
        constexpr WorldPoint2D kRays[] = {{10, 4}, {10, -4}};
        // The polygon takes the first three points alone; the rings take all six, a small triangle
        // inside a large one.
        constexpr WorldPoint2D kRings[] = {{-34, -16}, {34, -16}, {0, 18}, {-10, -9}, {10, -9}, {0, 4}};
        constexpr int16_t kRingSizes[] = {3, 3};
        // Two cubic pieces that meet at (0, 6) and end where they began. Control points reach 50
        // to the side, beyond the cell's 44, but the curve itself stays within it.
        constexpr WorldPoint2D kHeart[] = {{0, -18}, {-50, 15}, {-10, 30}, {0, 6},
                                           {10, 30}, {50, 15},  {0, -18}};
        const std::pair<const char*, std::function<BOOL()>> shapes[] = {
            {"polygon", [&] { return ima_.IMAPolygon2D(gdc_, kRings, 3); }},
            {"ellipse", [&] { return ima_.IMAEllipse(gdc_, &kBox); }},
            {"rounded rectangle", [&] { return ima_.IMARoundRect(gdc_, &kBox, &kRadii); }},
            {"pie", [&] { return ima_.IMAPie(gdc_, &kBox, &kRays[0], &kRays[1]); }},
            {"rings", [&] { return ima_.IMAPolyPolygon2D(gdc_, kRings, kRingSizes, 2); }},
            {"curve", [&] { return ima_.IMABezierPolygon2D(gdc_, kHeart, std::size(kHeart)); }}};
        StartRow(88, 60);
        for (const auto& shape : shapes) {
            // The trailing space is part of the item's name and of the comparisons below.
            for (const std::string way : {"upright ", "turned ", "dashed "}) {
                Item(way + shape.first, [&] {
                    ima_.IMASetBrushColor(gdc_, kYellow);
                    if (way == "turned ") Turn(0.3);
                    if (way == "dashed ") ima_.IMASetPenStyle(gdc_, custom_styles_.front());
                    return shape.second();
                });
            }
        }
    }

    BOOL Label(const char* text, TextModeWord mode, StyleWord style = 0) {
        ima_.IMASetTextHeight(gdc_, 24);
        ima_.IMASetTextAlign(gdc_, kTextMiddle | kTextCentre);
        ima_.IMASetTextMode(gdc_, mode);
        // Adds to the style in force, so what ChooseFace has set is kept.
        ima_.IMASetFaceStyle(gdc_, ima_.IMAGetFaceStyle(gdc_) | style);
        return ima_.IMADrawText(gdc_, &kMiddle, text);
    }

    // Takes the last face that has these bits, and is upright.
    void ChooseFace(StyleWord bits) {
        FaceRecord face;
        // Including the italic bit in the mask but not in the comparison rules out italic faces,
        // while other extra bits are allowed.
        for (int16_t index = ima_.IMAGetFaceCount() - 1; index >= 0; --index) {
            if (ima_.IMAGetFace(index, &face) && (face.style & (bits | kStyleItalic)) == bits) break;
        }
        ima_.IMASetFaceName(gdc_, face.name);
        ima_.IMASetFaceStyle(gdc_, face.style);
        ima_.IMASetPitchAndFamily(gdc_, face.pitch_and_family);
    }

    void Texts() {
        const std::pair<std::string, TextModeWord> modes[] = {
            {"preferred", kDefaultTextMode},
            {"bitmap", kOutlineTextMode | kBitmapHeightMask},
            {"outline", kOutlineTextMode}};
        for (const auto& [name, text_mode] : modes) {
            const TextModeWord mode = text_mode;
            // Each mode gets a row of the same five items, so that a test can compare them cell by
            // cell. Five cells of 112 take up 560, which leaves the right of the page to the cube.
            StartRow(112, 96);
            Item(name + " text", [&] { return Label("Quay 48", mode); });
            Item(name + " ruled", [&] {
                ima_.IMASetTextColor(gdc_, kRed);
                return Label("Caf\xE9 fjord", mode, kStyleItalic | kStyleUnderline | kStyleStrikeOut);
            });
            Item(name + " turned", [&] { return Turn(0.6), Label("Quay 48", mode); });
            Item(name + " last face",
                 [&] { return ChooseFace(kStyleBitmaps | kStyleAnsi), Label("Quay 48", mode); });
            Item(name + " strokes", [&] { return ChooseFace(kStyleStroke), Label("Quay 48", mode); });
        }
    }

    void Cube() {
        // Only the right edge counts across: Item moves on from 560, so the cube's cell runs from
        // 560 to 800.
        cell_ = {0, 280, 560, 10};
        cell_width_ = 240;
        Item("cube", [&] {
            Matrix3D view;
            ima_.IMAScale3D(&view, 62, 62, 1, kApplyBefore);
            ima_.IMAPerspective(&view, 8);
            ima_.IMARotateView(&view, 0.6, 1.05, 8);
            ima_.IMAModifyMatrix(gdc_, &view, kModifyBefore);
            ima_.IMASetBrushColor(gdc_, kYellow);
            ima_.IMASetTextHeight(gdc_, 0.8);
            ima_.IMASetTextMode(gdc_, kNoTextEntities);
            ima_.IMASetTextAlign(gdc_, kTextMiddle | kTextCentre);
            // Stops at the first side that fails, and the item then counts as not drawn. Just
            // three sides are drawn, so no hidden ones have to be removed.
            return Side("Top", {0, 0, 1}, {{0, 1, 0}, {-1, 0, 0}}) &&
                   Side("Front", {1, 0, 0}, {{0, 1, 0}, {0, 0, 1}}) &&
                   Side("Side", {0, 1, 0}, {{-1, 0, 0}, {0, 0, 1}});
        });
    }

    // The label uses the same plane as the corners and so lies on its side. For the top,
    // corner(-1, -1) is (1, -1, 1). The corners go round in order, as otherwise the outline would
    // cross itself.
    bool Side(const char* name, WorldPoint3D middle, TextPlane plane) {
        const auto corner = [&](float right, float up) {
            const auto& [u, v] = plane;
            return WorldPoint3D{middle.x + right * u.x + up * v.x, middle.y + right * u.y + up * v.y,
                                middle.z + right * u.z + up * v.z};
        };
        const WorldPoint3D corners[] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
        return ima_.IMAPolygon3D(gdc_, corners, 4) && ima_.IMADrawText3D(gdc_, &middle, &plane, name);
    }

    const ImaEntryTable& ima_;
    GDC gdc_;
    float scale_;
    // Uses ima_, which must therefore stay declared above it.
    std::vector<int16_t> custom_styles_ = DefinePageStyles(ima_);
    // A cell of no height at the top edge, from which the first row starts.
    WorldBox cell_{0, kPageHeight, 0, kPageHeight};
    float cell_width_ = 0;
    std::vector<PageItem> items_;
};

}  // namespace

std::vector<int16_t> DefinePageStyles(const ImaEntryTable& ima) {
    std::vector<int16_t> styles;
    // The order is relied on: the first style dashes the shapes and the last gets the wide pen.
    for (const std::vector<float>& lengths : {std::vector<float>{8, 4}, {12, 3, 2, 3}, {9}})
        styles.push_back(ima.IMADefineLineStyle(lengths.data(), lengths.size()));
    return styles;
}

std::vector<PageItem> DrawSamplePage(const ImaEntryTable& ima, GDC gdc, float scale) {
    return Page(ima, gdc, scale).Draw();
}

}  // namespace varnholt::test
