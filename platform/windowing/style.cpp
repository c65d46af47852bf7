/*
 * Wraps the desktop's style in a proxy that paints scroll bars itself and passes other complex
 * controls through. The groove is filled first, then come the two buttons with their arrows, and
 * last the thumb, with the geometry still asked of the wrapped style.
 */
#include "platform/windowing/style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace platform {
namespace {

// Palette colours may be translucent, which would bring back the blending that this style avoids.
QColor Opaque(QColor colour) {
    colour.setAlpha(255);
    return colour;
}

// The desktop's style draws a scroll bar with gradients and translucent lines along its length, whose rows
// the painter hands to threads of its own: where no thread can start, painting would wait for ever. These
// scroll bars are drawn in the same places with opaque fills and lines only, which the painter draws itself.
class CallingThreadStyle final : public QProxyStyle {
  public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar) {
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
        const QPalette& palette = bar->palette;
        // A bar whose minimum equals its maximum has nowhere to go, so it gets greyed arrows and
        // no thumb even when the widget is enabled.
        const bool enabled = (bar->state & State_Enabled) && bar->maximum > bar->minimum;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(bar->rect, Opaque(palette.color(QPalette::Window).darker(108)));
        const auto rect_of = [&](SubControl part) { return subControlRect(CC_ScrollBar, bar, part, widget); };
        const auto button = [&](SubControl part) {
            const QRect rect = rect_of(part);
            // The rectangle is answered even when nothing is drawn, because the caller places the
            // arrow by it.
            if (!(bar->subControls & part) || rect.isEmpty()) return rect;
            const bool pressed = (bar->activeSubControls & part) && (bar->state & State_Sunken);
            const QColor face = Opaque(palette.color(QPalette::Button));
            painter->fillRect(rect, pressed ? face.darker(115) : face);
            painter->setPen(Opaque(palette.color(QPalette::Dark)));
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the shrinking: a 16 by 16 button is outlined on pixels 0 to 15.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            return rect;
        };
        const bool horizontal = bar->orientation == Qt::Horizontal;
        const auto arrow = [&](const QRect& rect, bool forward) {
            if (rect.isEmpty()) return;
            // In a 16 by 16 button half is 4 and the tip lies 3 from the centre, so a down arrow
            // has its point 3 below and its base 3 above, 4 to either side. The minimum of 2 keeps
            // arrows visible in tiny buttons.
            const int half = std::max(2, std::min(rect.width(), rect.height()) / 4);
            const QPoint centre = rect.center();
            const int tip = forward ? half / 2 + 1 : -(half / 2 + 1);
            QPolygon triangle;
            if (horizontal) {
                triangle << centre + QPoint(tip, 0) << centre + QPoint(-tip, -half)
                         << centre + QPoint(-tip, half);
            } else {
                triangle << centre + QPoint(0, tip) << centre + QPoint(-half, -tip)
                         << centre + QPoint(half, -tip);
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(
                Opaque(palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText)));
            painter->drawPolygon(triangle);
        };
        // In a right-to-left layout the button that steps back sits on the right, so the arrows
        // swap directions.
        const bool mirrored = horizontal && bar->direction == Qt::RightToLeft;
        arrow(button(SC_ScrollBarSubLine), mirrored);
        arrow(button(SC_ScrollBarAddLine), !mirrored);
        if (enabled) button(SC_ScrollBarSlider);
        painter->restore();
    }
};

}  // namespace

// The application takes ownership of the style.
void UseCallingThreadStyle() { QApplication::setStyle(new CallingThreadStyle); }

}  // namespace platform
