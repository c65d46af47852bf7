// Inside the platform layer: a logical font matched to one of the machine's.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/graphics/drawing.h"

namespace platform {

class RealFont {
  public:
    // The request's height and width are in device pixels here.
    RealFont(const LOGFONT& request, QSizeF size);

    const TEXTMETRIC& metrics() const { return metrics_; }
    double Width(const QString& text) const;

    // Draws with the painter's pen; `origin` is on the baseline.
    void Draw(QPainter& painter, QPointF origin, const QString& text) const;

  private:
    QFont font_;
    QSizeF stretch_{1, 1};  // From the size that Qt has to the size asked for.
    TEXTMETRIC metrics_;
};

}  // namespace platform
