#include "platform/graphics/png.h"

#include <QBuffer>

#include "platform/graphics/drawing_object.h"

namespace platform {

std::string EncodePng(HBITMAP bitmap) {
    // Light compression: the strongest takes several times as long, for a slightly smaller file.
    constexpr int kQuality = 80;
    const auto found = FindObject<Bitmap>(bitmap);
    QBuffer buffer;
    const bool saved = found && found->surface && found->surface->image().save(&buffer, "PNG", kQuality);
    return saved ? buffer.data().toStdString() : std::string();
}

}  // namespace platform
