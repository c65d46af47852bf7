// Inside the platform layer: a logical font matched to one of the machine's. A font that names one of the
// listed faces takes its size and metrics from that face's file, so that its text agrees with the glyph
// outlines.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/graphics/font_file.h"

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
    // The em's width and height in pixels.
    void SetEm(QSizeF em);
    void FitToQtFont(QSizeF size);
    QPainterPath PathOf(const QString& text) const;

    QFont font_;
    QSizeF stretch_{1, 1};  // From the size that Qt has to the size asked for.
    TEXTMETRIC metrics_;

    // Set for a face without the Latin letters, whose glyphs Qt would take from another. It is drawn from its
    // outlines.
    std::shared_ptr<const FontFile> traced_;
    FontScale scale_;
};

}  // namespace platform
