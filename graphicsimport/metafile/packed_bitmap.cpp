/*
 * Rebuilds a record's bitmap as one block of header, colour table and bits. Palette indices are
 * replaced by the colours of the given palette, so the result no longer depends on it. The parts
 * must be read in that order, as each one's size follows from the header. The finished block is
 * parsed once more before it is returned.
 */
#include "graphicsimport/metafile/packed_bitmap.h"

#include "platform/graphics/dib.h"

namespace varnholt::graphicsimport::metafile {
namespace {

template <typename Record>
void Append(std::string& bytes, const Record& record) {
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

// A count in the header takes precedence. Otherwise 4 bits give 16 colours, and 24 bits need no
// table.
uint32_t ColourCount(const BITMAPINFOHEADER& header) {
    const uint16_t bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) throw ImportError("wmfcvt", KTI_BAD_FORMAT);
    if (header.biClrUsed != 0) return header.biClrUsed;
    return bits == 24 ? 0 : 1U << bits;
}

std::string LookUpColours(ByteReader& record, uint32_t count, const Palette& palette) {
    ByteReader indices = record.ReadBlock(uint64_t{count} * sizeof(uint16_t));
    // A missing palette counts as empty, so the loop below reaches the palette just when there is
    // one.
    if (count > (palette ? palette->size() : 0)) throw ImportError("wmfcvt", KTI_INCONSISTENT);
    std::string table;
    while (!indices.AtEnd()) {
        const auto index = indices.Read<uint16_t>();
        if (index >= palette->size()) throw ImportError("wmfcvt", KTI_BAD_FORMAT);
        const PaletteEntry entry = (*palette)[index];
        // RGBQUAD stores blue first, the palette entry red.
        Append(table, RGBQUAD{entry.blue, entry.green, entry.red, entry.flags});
    }
    return table;
}

}  // namespace

std::string ReadPackedBitmap(ByteReader& record, uint16_t usage, const Palette& palette) {
    // A copy that is changed below: its size field shrinks to the plain header, to match what is
    // written out.
    auto header = record.ReadAt<BITMAPINFOHEADER>(record.position());
    if (header.biSize < sizeof header) throw ImportError("wmfcvt", KTI_BAD_FORMAT);
    // What later versions add to the header is of no use to the host.
    record.Skip(std::exchange(header.biSize, sizeof header));

    const uint32_t count = ColourCount(header);
    const std::string colours = usage == DIB_PAL_COLORS
                                    ? LookUpColours(record, count, palette)
                                    : std::string(record.ReadBytes(uint64_t{count} * sizeof(RGBQUAD)));
    // A compressed bitmap without a stated size is taken to fill the rest, which is right just
    // after the colour table has been read.
    if (header.biCompression != BI_RGB && header.biSizeImage == 0) header.biSizeImage = record.remaining();
    // Fewer bits than the header asks for: the record ends too early.
    if (const auto sizes = SizesOfDib(header); sizes && sizes->bits > record.remaining())
        throw TruncatedInput();

    std::string packed;
    Append(packed, header);
    packed.append(colours).append(record.Rest());
    if (!ParsePackedDib(packed)) throw ImportError("wmfcvt", KTI_BAD_FORMAT);
    return packed;
}

}  // namespace varnholt::graphicsimport::metafile
