/*
 * Builds the bytes that go before a metafile's bits when it is exported, either as a placeable
 * file or as a clipboard file with one entry. Each function fills its structures from the request
 * and returns their raw memory as a string.
 */
#include "output/gdi/metafile_wrapping.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "platform/graphics/dc.h"
#include "platform/graphics/metafile_format.h"

namespace varnholt::output::gdi {
namespace {

template <typename Record>
std::string BytesOf(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

}  // namespace

std::string PlaceableHead(const ExportRequest& request) {
    PlaceableHeader header{.bounds = request.bounding_box,
                           .units_per_inch = static_cast<uint16_t>(request.resolution)};
    // The words are a copy taken before the loop, so updating the checksum does not disturb what
    // is being summed.
    for (const uint16_t word : std::bit_cast<std::array<uint16_t, sizeof header / 2>>(header))
        header.checksum ^= word;
    return BytesOf(header);
}

std::string ClipboardFileHead(const ExportRequest& request, size_t metafile_bytes) {
    const ClipboardFileHeader header{.format_count = 1};
    const METAFILEPICT picture{MM_ANISOTROPIC, Saturate<int16_t>(std::abs(request.bounding_box.Width())),
                               Saturate<int16_t>(std::abs(request.bounding_box.Height()))};
    // The length counts the picture structure plus the metafile's bits, and the offset points just
    // past this single entry, where the picture begins.
    const ClipboardFileEntry entry{kMetafilePictureFormat,
                                   Saturate<uint32_t>(metafile_bytes + sizeof picture),
                                   sizeof header + sizeof entry, "&Picture"};
    return BytesOf(header) + BytesOf(entry) + BytesOf(picture);
}

}  // namespace varnholt::output::gdi
