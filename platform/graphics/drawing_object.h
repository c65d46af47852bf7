// Inside the platform layer: what the handles of pens, brushes, fonts and bitmaps stand for.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QBrush>

#include "platform/graphics/font.h"
#include "platform/graphics/objects.h"
#include "platform/graphics/surface.h"

namespace platform {

struct DrawingObject {
    virtual ~DrawingObject() = default;

    HGDIOBJ handle{};
    bool is_stock = false;
};

struct Pen : DrawingObject {
    LOGPEN description;
};

struct Brush : DrawingObject {
    LOGBRUSH description;  // Its pattern is the copy below.
    std::string packed_pattern;
    QImage tile;  // Of a hatch, clear between the lines, or of a pattern.
};

struct Font : DrawingObject {
    // The font at a height and width in device pixels. The latest one is kept.
    const RealFont& Realised(QSizeF size) const;

    LOGFONT description;

  private:
    mutable std::optional<RealFont> real_;
    mutable QSizeF real_size_;
};

struct Bitmap : DrawingObject {
    std::shared_ptr<Surface> surface;
};

// Gives the object its handle.
HGDIOBJ AddObject(const std::shared_ptr<DrawingObject>& object);
HBITMAP AddBitmap(QImage image, bool monochrome);

std::shared_ptr<DrawingObject> FindObject(HGDIOBJ handle);

// Null also for an object of another kind.
template <typename Kind>
std::shared_ptr<const Kind> FindObject(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<const Kind>(FindObject(handle));
}

}  // namespace platform
