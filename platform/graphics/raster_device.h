// Inside the platform layer: the device of windows and bitmaps.
#pragma once

#include "platform/graphics/painter_device.h"

namespace platform {

class RasterDevice final : public PainterDevice {
  public:
    // Without a surface of its own the device draws into the selected bitmap, if there is one.
    explicit RasterDevice(std::shared_ptr<Surface> surface = {}) : surface_(std::move(surface)) {}

    int Capability(int index) const override;
    bool Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
              uint32_t operation) override;
    bool DrawDib(const DcState& state, const RECT& area, const Dib& dib) override;
    Surface* SurfaceOf(const DcState& state) const override;

  private:
    QPainter* PainterFor(const DcState& state) override;
    void StrokeLines(const DcState& state, std::span<const QPoint> points) override;

    std::shared_ptr<Surface> surface_;
};

}  // namespace platform
