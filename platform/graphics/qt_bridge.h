// Inside the platform layer: the one QApplication, and conversions to and from Qt's types.
#pragma once

#include <string>
#include <string_view>

#include <QColor>
#include <QRect>
#include <QString>

#include "platform/kernel/text.h"
#include "platform/kernel/types.h"

namespace platform {

// Starts Qt unless it runs already. Without a display it runs offscreen.
void EnsureApplication();
void PreferOffscreen();

inline QString ToQString(std::string_view text) { return QString::fromStdString(TextToUtf8(text)); }
inline std::string FromQString(const QString& text) { return TextFromUtf8(text.toStdString()); }

inline QColor ToQColor(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }
inline COLORREF FromQColor(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

inline QPoint ToQPoint(POINT point) { return {point.x, point.y}; }
inline POINT FromQPoint(QPoint point) { return {point.x(), point.y()}; }

inline QRect ToQRect(const RECT& rect) {
    return {rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0)};
}
inline RECT FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

}  // namespace platform
