/*
 * Keeps an image and at most one painter open on it. Painter and Pixels report the change first
 * and convert the image to 32 bits when needed, and scrolling draws through Painter. Areas are
 * given in logical pixels, which the scale turns into image pixels.
 */
#include "platform/graphics/surface.h"

namespace platform {

Surface::Surface(QImage image, bool monochrome) : image_(std::move(image)), monochrome_(monochrome) {}

QImage Surface::Copy(const QRect& area) const {
    if (scale_ == 1 && area == image_.rect()) return image_;
    return image_.copy({area.topLeft() * scale_, area.size() * scale_}).scaled(area.size());
}

void Surface::MakeDrawable() {
    if (image_.format() != QImage::Format_RGB32) image_.convertTo(QImage::Format_RGB32);
}

void Surface::Resize(QSize size, int scale, const QColor& background) {
    size = size.expandedTo({1, 1});
    if (size == this->size() && scale == scale_) return;
    // The painter points at image_, so it has to end before that image is replaced. The next
    // Painter call starts one on the new image.
    painter_.reset();
    QImage resized(size * scale, QImage::Format_RGB32);
    resized.fill(background);
    // After a change of scale the old pixels no longer match the new grid, so only the background
    // remains.
    if (scale == scale_) QPainter(&resized).drawImage(0, 0, image_);
    image_ = std::move(resized);
    scale_ = scale;
}

void Surface::Scroll(const QRect& area, QPoint offset) {
    // Drawing the image onto itself would corrupt it.
    const QImage moved = image_.copy({area.topLeft() * scale_, area.size() * scale_});
    Painter(QRegion(area)).drawImage(area.translated(offset), moved);
}

QPainter& Surface::Painter(const std::optional<QRegion>& clip) {
    if (on_change_) on_change_();
    if (!painter_) {
        MakeDrawable();
        painter_.emplace(&image_);
        painter_->scale(scale_, scale_);
        painter_->setRenderHint(QPainter::TextAntialiasing, !monochrome_);
        painter_clip_.reset();
    }
    if (clip != painter_clip_) {
        painter_->setClipRegion(clip.value_or(QRegion()), clip ? Qt::ReplaceClip : Qt::NoClip);
        painter_clip_ = clip;
    }
    return *painter_;
}

QRgb* Surface::Pixels() {
    if (on_change_) on_change_();
    MakeDrawable();
    return reinterpret_cast<QRgb*>(image_.bits());
}

}  // namespace platform
