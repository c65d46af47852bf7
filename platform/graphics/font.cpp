/*
 * Turns a logical font into a QFont and measures and draws text with it. If the request names an
 * installed face, size and metrics come from that face's file; otherwise they are measured from
 * Qt's font. The QFont gets a whole pixel size, and `stretch_` carries the rest into measuring and
 * drawing. A face whose character set is not ANSI bypasses Qt's text altogether: its widths and
 * filled paths come from the file.
 */
#include "platform/graphics/font.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainterPath>

#include "platform/graphics/qt_bridge.h"

namespace platform {
namespace {

// Fonts are measured at this size to keep rounding small, and it is also the largest pixel size
// SetEm gives to Qt.
constexpr int kMeasuringSize = 1000;

QString FamilyOf(const LOGFONT& request) {
    constexpr std::pair<std::string_view, const char*> kSubstitutes[] = {{"Helv", "Arial"},
                                                                         {"Tms Rmn", "Times New Roman"}};
    const std::string_view name = FieldText(request.face_name);
    for (const auto& [old_name, substitute] : kSubstitutes) {
        if (EqualsIgnoreCase(name, old_name)) return substitute;
    }
    return name.empty() ? QApplication::font().family() : ToQString(name);
}

QFont Matched(const LOGFONT& request) {
    QFont font = QApplication::font();
    font.setFamily(FamilyOf(request));
    // Zero and negative weights mean normal; the limits are those of Qt's weight scale.
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp<int>(request.weight > 0 ? request.weight : int{FW_NORMAL}, 1, 1000)));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strike_out);
    // Without kerning a text is as wide as the sum of its advances, which is also how traced text
    // is laid out.
    font.setKerning(false);
    return font;
}

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

// Unlike grey pixels that are cut off at half, this keeps thin strokes.
QFont WithoutGreys(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void AddContour(QPainterPath& path, const OutlineContour& contour, double pen) {
    const auto placed = [&](POINTFX point) {
        // Outlines have y up and Qt has y down, hence the sign. Dividing by kFixedOne gives
        // pixels: a y of 0x18000 ends up 1.5 above the baseline.
        return QPointF(pen, 0) + QPointF(point.x, -1.0 * point.y) / kFixedOne;
    };
    path.moveTo(placed(contour.start));
    for (const auto& [degree, points] : contour.segments) {
        if (degree == 1) path.lineTo(placed(points[0]));
        if (degree == 2) path.quadTo(placed(points[0]), placed(points[1]));
        if (degree == 3) path.cubicTo(placed(points[0]), placed(points[1]), placed(points[2]));
    }
    path.closeSubpath();
}

}  // namespace

RealFont::RealFont(const LOGFONT& request, QSizeF size) {
    // Must come first, because Matched asks QApplication for its font.
    EnsureApplication();
    font_ = Matched(request);
    // The system font keeps whole advances, by which columns of digits are laid out.
    font_.setHintingPreference(size.height() == 0 ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    const auto file = size.height() == 0 ? nullptr : OpenInstalledFace(request);
    if (!file) {
        FitToQtFont(size);
        return;
    }
    const FaceDesign& design = file->design();
    // For a cell 24 high, a design 1200 high with an em of 1000 gets the scale 0.02, and so an em
    // of 20 pixels.
    scale_ = design.ScaleFor(size.height(), size.width());
    metrics_ = design.MetricsAt(scale_);
    SetEm(QSizeF(scale_.x, scale_.y) * design.em);
    if (design.char_set != ANSI_CHARSET) traced_ = file;
}

void RealFont::SetEm(QSizeF em) {
    // Qt takes whole pixels only. An em of 12.4 is set as 12 with a vertical stretch of about
    // 1.033, and one of 2000 as 1000 with a stretch of 2.
    font_.setPixelSize(static_cast<int>(std::clamp<double>(std::round(em.height()), 1, kMeasuringSize)));
    stretch_ = em / font_.pixelSize();
}

void RealFont::FitToQtFont(QSizeF size) {
    if (size.height() != 0) {
        font_.setPixelSize(kMeasuringSize);
        const QFontMetricsF design(font_);
        // A negative height is the em itself, a positive one the cell. If the cell measures 1150
        // at size 1000, a height of 20 gives an em of about 17.4.
        const double em =
            size.height() < 0 ? -size.height() : size.height() * kMeasuringSize / design.height();
        SetEm({size.width() == 0 ? em : size.width() * kMeasuringSize / design.averageCharWidth(), em});
    }
    // Measured afresh, since SetEm has changed the pixel size.
    const QFontMetricsF measured(font_);
    metrics_.height = Rounded(size.height() > 0 ? size.height() : measured.height() * stretch_.height());
    metrics_.ascent = Rounded(measured.ascent() * stretch_.height());
    // Taken as the remainder, so that ascent and descent add up to the height after rounding.
    metrics_.descent = metrics_.height - metrics_.ascent;
    metrics_.internal_leading =
        std::max(0, metrics_.height - Rounded(QFontInfo(font_).pixelSize() * stretch_.height()));
    metrics_.external_leading = std::max(0, Rounded(measured.leading() * stretch_.height()));
    metrics_.average_width = Rounded(measured.averageCharWidth() * stretch_.width());
    metrics_.maximum_width = Rounded(measured.maxWidth() * stretch_.width());
}

double RealFont::Width(const QString& text) const {
    if (!traced_) return QFontMetricsF(font_).horizontalAdvance(text) * stretch_.width();
    double width = 0;
    // The default scale gives whole design units, which are scaled without rounding, so no error
    // builds up along the text. PathOf moves its pen by the same sum.
    for (const char code : FromQString(text)) width += traced_->Advance(code, {}).value_or(0) * scale_.x;
    return width;
}

// Needs `traced_`. A glyph without a readable outline draws nothing, but the pen still moves by
// its advance.
QPainterPath RealFont::PathOf(const QString& text) const {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    double pen = 0;
    for (const char code : FromQString(text)) {
        if (const auto contours = traced_->Outline(code, scale_)) {
            for (const OutlineContour& contour : *contours) AddContour(path, contour, pen);
        }
        pen += traced_->Advance(code, {}).value_or(0) * scale_.x;
    }
    return path;
}

void RealFont::Draw(QPainter& painter, QPointF origin, const QString& text) const {
    if (traced_) {
        const bool was_smooth = painter.testRenderHint(QPainter::Antialiasing);
        // Filling a path obeys the general smoothing hint, not the one for text, so the text's
        // choice is carried over and the former hint restored afterwards.
        painter.setRenderHint(QPainter::Antialiasing, painter.testRenderHint(QPainter::TextAntialiasing));
        painter.fillPath(PathOf(text).translated(origin), painter.pen().brush());
        painter.setRenderHint(QPainter::Antialiasing, was_smooth);
        return;
    }
    const QTransform former = painter.transform();
    // Moved before scaling, so that the origin itself is not stretched.
    painter.translate(origin);
    painter.scale(stretch_.width(), stretch_.height());
    painter.setFont(painter.testRenderHint(QPainter::TextAntialiasing) ? font_ : WithoutGreys(font_));
    painter.drawText(QPointF(), text);
    painter.setTransform(former);
}

}  // namespace platform
