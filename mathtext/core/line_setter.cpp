/*
 * Walks the steps of one line with a pen, either drawing the runs or adding up their boxes. Both
 * passes share the code that moves the pen, so runs are drawn where they were measured. Font,
 * colour and style changes go straight into the device context, which is pushed before the first
 * step and popped when the LineSetter is destroyed. The pen and the saved positions live in the
 * LineSetter, so closing a group does not bring them back.
 */
#include "mathtext/core/line_setter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varnholt::mathtext {
namespace {

constexpr StyleWord kKeptByPlain = 0xFF00;
constexpr COLORREF kRedPart = RGB(255, 0, 0);
constexpr COLORREF kGreenPart = RGB(0, 255, 0);

// From the start of the line. In double precision a tab stop is an exact multiple of the tab width, so that a
// second tab always moves on.
struct Position {
    double x = 0;
    double y = 0;
};

// Draws when it is given a start, and measures otherwise.
class LineSetter {
  public:
    LineSetter(const Surface& surface, std::optional<WorldPoint2D> start)
        : surface_(surface), ima_(surface.ima), gdc_(surface.gdc), start_(start) {}
    // A copy would pop the same levels a second time.
    LineSetter(const LineSetter&) = delete;
    LineSetter& operator=(const LineSetter&) = delete;

    // Also undoes groups still open when Set gives up halfway, since pushed_ counts only the
    // pushes that succeeded.
    ~LineSetter() {
        while (pushed_ > 0) Pop();
    }

    std::optional<LineMeasure> Set(const Line& line) {
        if (!Push()) return std::nullopt;
        for (const Step& step : line) {
            if (!Do(step)) return std::nullopt;
        }
        return measure_;
    }

  private:
    bool Do(const Step& step) {
        const uint32_t value = step.value;
        switch (step.action) {
            case Action::kRun: return SetRun(step.text.c_str());
            case Action::kOpenGroup: return Push();
            case Action::kCloseGroup: Pop(); break;
            case Action::kTab: Tab(); break;
            case Action::kBold: ChangeStyle(~kStyleWeight, kStyleBold); break;
            case Action::kAddStyle: ChangeStyle(~0U, value); break;
            case Action::kPlain: ChangeStyle(kKeptByPlain, kStyleNormal); break;
            // Percentages go by the height in force, so they compound: from 20, two steps of 50
            // give 10 and then 5.
            case Action::kSize: ima_.IMASetTextHeight(gdc_, PercentOfHeight(value)); break;
            case Action::kFace: ChangeFace(step.text.c_str()); break;
            case Action::kColour: ima_.IMASetTextColor(gdc_, value); break;
            case Action::kRed: ChangeColour(~kRedPart, RGB(value, 0, 0)); break;
            case Action::kGreen: ChangeColour(~kGreenPart, RGB(0, value, 0)); break;
            case Action::kBlue: ChangeColour(kRedPart | kGreenPart, RGB(0, 0, value)); break;
            case Action::kUp: pen_.y -= surface_.downward * PercentOfHeight(value); break;
            case Action::kDown: pen_.y += surface_.downward * PercentOfHeight(value); break;
            // The parser lets through 1 to 20 only, which gives index 0 to 19. A position never
            // saved is the start of the line.
            case Action::kSavePosition: saved_[value - 1] = pen_; break;
            case Action::kRestorePosition: pen_ = saved_[value - 1]; break;
            default: break;
        }
        return true;
    }

    bool Push() {
        if (!ima_.IMAPushGDC(gdc_)) return false;
        ++pushed_;
        return true;
    }

    void Pop() {
        ima_.IMAPopGDC(gdc_);
        --pushed_;
    }

    bool SetRun(const char* run) {
        TextExtent extent;
        // Drawing adds no box for a run, so only a measuring pass has complete bounds. The pen
        // moves by the text extent in both.
        if (!(start_ ? DrawRun(run, *start_) : MeasureRun(run))) return false;
        if (!ima_.IMAGetTextExtent(gdc_, run, &extent)) return false;
        Advance(pen_.x + extent.width);
        return true;
    }

    bool DrawRun(const char* run, WorldPoint2D start) const {
        const WorldPoint2D at(start.x + pen_.x, start.y + pen_.y);
        return ima_.IMADrawText(gdc_, &at, run);
    }

    bool MeasureRun(const char* run) {
        TextBounds box;
        if (!ima_.IMAGetTextBounds(gdc_, run, &box)) return false;
        Include(TextBounds(pen_.x + box.x0, pen_.y + box.y0, pen_.x + box.x1, pen_.y + box.y1));
        return true;
    }

    void Tab() {
        const double width = surface_.tab_width;
        // With a width of 0, as when the font metrics could not be had, a tab does nothing; the
        // division below needs this.
        if (!std::isnormal(width)) return;
        // With a width of 10, a pen at 23 goes to 30 and one at 30 goes to 40.
        Advance(width * (std::trunc(pen_.x / width) + 1));
        Include(TextBounds(pen_.x, 0, pen_.x, 0));
    }

    void Advance(double x) {
        pen_.x = x;
        // Going back to a saved position does not shrink the width.
        measure_.width = std::max<float>(measure_.width, x);
    }

    void Include(const TextBounds& box) {
        TextBounds& bounds = measure_.bounds;
        bounds = {std::min(bounds.x0, box.x0), std::min(bounds.y0, box.y0), std::max(bounds.x1, box.x1),
                  std::max(bounds.y1, box.y1)};
    }

    double PercentOfHeight(uint32_t percent) const {
        return double{ima_.IMAGetTextHeight(gdc_)} * percent / 100;
    }

    void ChangeStyle(uint32_t kept, uint32_t added) const {
        ima_.IMASetFaceStyle(gdc_, (ima_.IMAGetFaceStyle(gdc_) & kept) | added);
    }

    void ChangeColour(COLORREF kept, COLORREF added) const {
        ima_.IMASetTextColor(gdc_, (ima_.IMAGetTextColor(gdc_) & kept) | added);
    }

    // The name alone is to decide, or "Symbol" would lose to a face of the character set in force.
    void ChangeFace(const char* name) const {
        ima_.IMASetFaceName(gdc_, name);
        ChangeStyle(~kStyleCharSet, 0);
        ima_.IMASetPitchAndFamily(gdc_, 0);
    }

    const Surface& surface_;
    const ImaEntryTable& ima_;
    GDC gdc_;
    std::optional<WorldPoint2D> start_;
    int pushed_ = 0;
    Position pen_;
    std::array<Position, kSavedPositions> saved_;
    LineMeasure measure_;
};

}  // namespace

Surface::Surface(const ImaEntryTable& table, GDC context, float tab_spacing) : ima(table), gdc(context) {
    Matrix3D world;
    ima.IMAGetMatrix(gdc, &world);
    // The determinant is negative when the matrix mirrors: 1 and -1 on the diagonal give -1, so
    // down is towards smaller y.
    if (double{world.m[0][0]} * world.m[1][1] < double{world.m[0][1]} * world.m[1][0]) downward = -1;

    FontMetrics metrics;
    if (ima.IMAGetFontMetrics(gdc, &metrics)) tab_width = tab_spacing * metrics.average_width;
}

std::optional<LineMeasure> MeasureLine(const Surface& surface, const Line& line) {
    return LineSetter(surface, std::nullopt).Set(line);
}

bool DrawLine(const Surface& surface, const Line& line, WorldPoint2D start) {
    return LineSetter(surface, start).Set(line).has_value();
}

}  // namespace varnholt::mathtext
