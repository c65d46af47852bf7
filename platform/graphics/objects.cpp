/*
 * Creates, finds and deletes the objects that device contexts draw with. A creation function
 * builds a shared object from its description, prepares what drawing needs, such as a brush's
 * tile, and enters it into one process-wide table that answers its handle. FindObject shares
 * ownership, so an object outlives its deletion for as long as someone holds it. Stock objects are
 * made on first request and stay in the table.
 */
#include "platform/graphics/objects.h"

#include <array>

#include "platform/graphics/dib_image.h"
#include "platform/graphics/drawing_object.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/handle_table.h"

namespace platform {
namespace {

constexpr int kHatchPeriod = 8;

// The table is never destroyed, so a GdiObject with static lifetime can still delete its object at
// exit.
HandleTable<HGDIOBJ, DrawingObject>& Objects() {
    static auto* objects = new HandleTable<HGDIOBJ, DrawingObject>;
    return *objects;
}

// The array follows the order of the HS_ values, and the hatch must be one of them. Pixel (3, 3)
// is on the horizontal and the falling line, (4, 3) on the horizontal, vertical and rising ones.
bool IsOnHatch(int hatch, int x, int y) {
    const bool across = y == kHatchPeriod / 2 - 1;
    const bool down = x == kHatchPeriod / 2;
    const bool falling = x == y;
    const bool rising = x + y == kHatchPeriod - 1;
    const std::array on = {across, down, falling, rising, across || down, falling || rising};
    return on[hatch];
}

QImage HatchTile(int hatch, COLORREF colour) {
    // The null image makes CreateBrushIndirect fail.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return {};
    QImage tile(kHatchPeriod, kHatchPeriod, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kHatchPeriod; ++y) {
        // Pixels off the lines are fully transparent, which leaves the gaps to the background.
        for (int x = 0; x < kHatchPeriod; ++x)
            tile.setPixel(x, y, IsOnHatch(hatch, x, y) ? ToQColor(colour).rgb() : 0);
    }
    return tile;
}

template <typename Kind, typename Description>
std::shared_ptr<Kind> Described(const Description& description) {
    auto object = std::make_shared<Kind>();
    object->description = description;
    return object;
}

HGDIOBJ AddUnlessFailing(const std::shared_ptr<DrawingObject>& object) {
    return allocation_fault.Strikes() ? HGDIOBJ{} : AddObject(object);
}

std::shared_ptr<DrawingObject> NewStockObject(StockObject which) {
    switch (which) {
        case WHITE_BRUSH: return Described<Brush>(LOGBRUSH{BS_SOLID, kWhite});
        case LTGRAY_BRUSH: return Described<Brush>(LOGBRUSH{BS_SOLID, RGB(192, 192, 192)});
        case GRAY_BRUSH: return Described<Brush>(LOGBRUSH{BS_SOLID, RGB(128, 128, 128)});
        case BLACK_BRUSH: return Described<Brush>(LOGBRUSH{BS_SOLID, kBlack});
        case NULL_BRUSH: return Described<Brush>(LOGBRUSH{BS_HOLLOW});
        case BLACK_PEN: return Described<Pen>(LOGPEN{});
        case NULL_PEN: return Described<Pen>(LOGPEN{PS_NULL});
        case SYSTEM_FONT: break;
    }
    return Described<Font>(LOGFONT{});
}

}  // namespace

const RealFont& Font::Realised(QSizeF size) const {
    // One size is kept at a time. Asking for another replaces the font, so a reference from an
    // earlier call must not be used after that.
    if (!real_ || size != real_size_) real_.emplace(description, size);
    real_size_ = size;
    return *real_;
}

HGDIOBJ AddObject(const std::shared_ptr<DrawingObject>& object) {
    return object->handle = Objects().Add(object);
}

std::shared_ptr<DrawingObject> FindObject(HGDIOBJ handle) { return Objects().Share(handle); }

HBITMAP AddBitmap(QImage image, bool monochrome) {
    // Qt gives a null image for an empty size or when memory runs out; both end here as handle 0.
    if (image.isNull()) return {};
    const auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::make_shared<Surface>(std::move(image), monochrome);
    return AddUnlessFailing(bitmap);
}

HPEN CreatePenIndirect(const LOGPEN& pen) { return AddUnlessFailing(Described<Pen>(pen)); }

HBRUSH CreateBrushIndirect(const LOGBRUSH& brush) {
    const auto object = Described<Brush>(brush);
    // The description must point at the brush's own copy, since the caller's bytes may be gone
    // when the pattern is recorded or drawn.
    object->packed_pattern = brush.pattern;
    object->description.pattern = object->packed_pattern;
    if (brush.style == BS_HATCHED) object->tile = HatchTile(brush.hatch, brush.colour);
    if (brush.style == BS_DIBPATTERN) {
        if (const auto dib = ParsePackedDib(object->packed_pattern))
            object->tile = ImageOfDib(*dib).convertToFormat(QImage::Format_RGB32);
    }
    const bool is_plain = brush.style == BS_SOLID || brush.style == BS_HOLLOW;
    // Other styles need a tile. A bad hatch, an unreadable bitmap or BS_PATTERN, for which no tile
    // is made, answers 0.
    return is_plain || !object->tile.isNull() ? AddUnlessFailing(object) : HBRUSH{};
}

HFONT CreateFontIndirect(const LOGFONT& font) { return AddUnlessFailing(Described<Font>(font)); }

HBITMAP CreateBitmap(int width, int height, bool monochrome) {
    QImage image(width, height, QImage::Format_RGB32);
    // Qt leaves the pixels of a new image uninitialised.
    image.fill(Qt::black);
    return AddBitmap(std::move(image), monochrome);
}

HGDIOBJ GetStockObject(StockObject which) {
    static std::array<HGDIOBJ, SYSTEM_FONT + 1> stock{};
    if (!stock[which]) {
        const auto object = NewStockObject(which);
        object->is_stock = true;
        // Goes past AddUnlessFailing, so an injected fault never strikes a stock object.
        stock[which] = AddObject(object);
    }
    return stock[which];
}

bool DeleteObject(HGDIOBJ object) {
    const DrawingObject* found = Objects().Find(object);
    // Deleting a stock object succeeds without removing it, so the handle kept by GetStockObject
    // stays valid.
    return found && (found->is_stock || Objects().Remove(object));
}

}  // namespace platform
