// Inside the platform layer: the pixels of a window or a bitmap. On a high-resolution screen each pixel that
// the libraries count is a square of several in the image.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace platform {

class Surface {
  public:
    Surface() = default;
    // The image may be of any format. It becomes one of 32 bits a pixel only once it is drawn on, so that a
    // bitmap that is only copied from keeps the room it had.
    Surface(QImage image, bool monochrome);

    QSize size() const { return image_.size() / scale_; }
    int scale() const { return scale_; }
    bool monochrome() const { return monochrome_; }
    const QImage& image() const { return image_; }

    // A part of the image, with one pixel for each that the libraries count.
    QImage Copy(const QRect& area) const;

    // Keeps the pixels that still fit.
    void Resize(QSize size, int scale, const QColor& background);

    void Scroll(const QRect& area, QPoint offset);

    // The painter is kept between calls, because starting one and setting its clip cost more than most
    // drawing.
    QPainter& Painter(const std::optional<QRegion>& clip);

    // For writing pixels directly. A row is image().width() of them.
    QRgb* Pixels();

    // Called before each change of the pixels.
    void OnChange(std::function<void()> observer) { on_change_ = std::move(observer); }

  private:
    void MakeDrawable();

    QImage image_;
    int scale_ = 1;
    bool monochrome_ = false;
    std::optional<QPainter> painter_;
    std::optional<QRegion> painter_clip_;
    std::function<void()> on_change_;
};

}  // namespace platform
