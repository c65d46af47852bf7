#include "platform/graphics/font.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>

#include "platform/graphics/qt_bridge.h"

namespace platform {
namespace {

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
    font.setWeight(static_cast<QFont::Weight>(
        std::clamp<int>(request.weight > 0 ? request.weight : int{FW_NORMAL}, 1, 1000)));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strike_out);
    font.setKerning(false);
    return font;
}

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

RealFont::RealFont(const LOGFONT& request, QSizeF size) {
    EnsureApplication();
    font_ = Matched(request);
    // The system font keeps whole advances, by which columns of digits are laid out.
    font_.setHintingPreference(size.height() == 0 ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    if (size.height() != 0) {
        font_.setPixelSize(kMeasuringSize);
        const QFontMetricsF design(font_);
        const double em =
            size.height() < 0 ? -size.height() : size.height() * kMeasuringSize / design.height();
        font_.setPixelSize(static_cast<int>(std::clamp<double>(std::round(em), 1, kMeasuringSize)));
        const double em_across =
            size.width() == 0 ? em : size.width() * kMeasuringSize / design.averageCharWidth();
        stretch_ = QSizeF(em_across, em) / font_.pixelSize();
    }
    const QFontMetricsF measured(font_);
    metrics_.height = Rounded(size.height() > 0 ? size.height() : measured.height() * stretch_.height());
    metrics_.ascent = Rounded(measured.ascent() * stretch_.height());
    metrics_.descent = metrics_.height - metrics_.ascent;
    metrics_.internal_leading =
        std::max(0, metrics_.height - Rounded(QFontInfo(font_).pixelSize() * stretch_.height()));
    metrics_.external_leading = std::max(0, Rounded(measured.leading() * stretch_.height()));
    metrics_.average_width = Rounded(measured.averageCharWidth() * stretch_.width());
    metrics_.maximum_width = Rounded(measured.maxWidth() * stretch_.width());
}

double RealFont::Width(const QString& text) const {
    return QFontMetricsF(font_).horizontalAdvance(text) * stretch_.width();
}

void RealFont::Draw(QPainter& painter, QPointF origin, const QString& text) const {
    const QTransform former = painter.transform();
    painter.translate(origin);
    painter.scale(stretch_.width(), stretch_.height());
    painter.setFont(font_);
    painter.drawText(QPointF(), text);
    painter.setTransform(former);
}

}  // namespace platform
