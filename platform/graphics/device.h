// Inside the platform layer: a device context is a state, a stack of saved states and a device that draws.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QRegion>

#include "platform/graphics/dib.h"
#include "platform/graphics/drawing_object.h"
#include "platform/graphics/mapping.h"

namespace platform {

struct DcState {
    // The selected font at its size on the device.
    const RealFont& RealisedFont() const;

    // The pen's width on the device, at least 1.
    int PenPixels() const;

    std::shared_ptr<const Pen> pen = FindObject<Pen>(GetStockObject(BLACK_PEN));
    std::shared_ptr<const Brush> brush = FindObject<Brush>(GetStockObject(WHITE_BRUSH));
    std::shared_ptr<const Font> font = FindObject<Font>(GetStockObject(SYSTEM_FONT));
    std::shared_ptr<const Bitmap> bitmap;  // Of a memory device context.
    COLORREF text_colour = kBlack;
    COLORREF background_colour = kWhite;
    int background_mode = OPAQUE;
    uint16_t text_alignment = TA_LEFT | TA_TOP;
    POINT brush_origin;
    Mapping mapping;
    std::optional<QRegion> clip;  // In device pixels.
};

struct Figure {
    enum Kind { kRectangle, kEllipse, kRoundRect, kPie };

    Kind kind;
    RECT box;
    POINT first;   // The corner ellipse, or the start of a pie.
    POINT second;  // The end of a pie.
};

struct TextRun {
    POINT at;
    uint16_t options;
    RECT rect;
    std::string_view text;
    std::span<const int16_t> advances;  // None, or one a character.
};

// Coordinates are logical, and the arguments have been checked.
class Device {
  public:
    virtual ~Device() = default;

    virtual int Capability(int index) const = 0;
    virtual bool Polyline(const DcState& state, std::span<const POINT> points) = 0;
    virtual bool PolyPolygon(const DcState& state, std::span<const POINT> points,
                             std::span<const int> ring_sizes) = 0;
    virtual bool DrawFigure(const DcState& state, const Figure& figure) = 0;
    virtual bool DrawText(const DcState& state, const TextRun& run) = 0;

    // `source` is null for an operation that has none.
    virtual bool Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
                      uint32_t operation) = 0;

    virtual bool DrawDib(const DcState& state, const RECT& area, const Dib& dib) = 0;

    // For a device that follows the stack of saved states.
    virtual void Saved(const DcState& /*state*/) {}
    virtual void Restored() {}

    // Called as the device context is deleted. False when output has been lost.
    virtual bool Close() { return true; }

    // The pixels that the device draws into, if it has any.
    virtual Surface* SurfaceOf(const DcState& /*state*/) const { return nullptr; }
};

// The answers of any device with square pixels in full colour, and 0 for the other indices.
int FullColourCapability(int index);

struct DeviceContext {
    std::unique_ptr<Device> device;
    DcState state;
    std::vector<DcState> saved;
};

HDC AddDeviceContext(std::unique_ptr<Device> device);
DeviceContext* FindDeviceContext(HDC dc);

// Null also for a device of another kind.
template <typename Kind>
Kind* FindDevice(HDC dc) {
    const DeviceContext* context = FindDeviceContext(dc);
    return context ? dynamic_cast<Kind*>(context->device.get()) : nullptr;
}

}  // namespace platform
