/*
 * Finds tables through the directory of a TrueType file held in memory, reads their big-endian
 * fields and changes them in place or by adding new tables at the end. Offsets are looked up
 * afresh on each use, since an edit may move a table.
 */
#include "tests/fonts/truetype_file.h"

namespace varnholt::test {
namespace {

constexpr size_t kLocationFormatField = 50;  // Of "head".
constexpr size_t kGlyphCountField = 4;       // Of "maxp".

std::string BigEndianWord(size_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value)}; }
std::string BigEndianLong(size_t value) { return BigEndianWord(value >> 16) + BigEndianWord(value); }

}  // namespace

int TrueTypeFile::WordAt(size_t offset) const {
    // The bytes are made unsigned before they are joined, or a low byte of 0x80 and above would
    // spoil the high one. The result is signed.
    return static_cast<int16_t>(static_cast<uint8_t>(bytes_.at(offset)) << 8 |
                                static_cast<uint8_t>(bytes_.at(offset + 1)));
}

size_t TrueTypeFile::LongAt(size_t offset) const { return MAKELONG(WordAt(offset + 2), WordAt(offset)); }

size_t TrueTypeFile::DirectoryEntry(std::string_view table) const {
    // The entries of 16 bytes follow a header of 12. The table must be present.
    size_t entry = 12;
    while (bytes_.substr(entry, 4) != table) entry += 16;
    return entry;
}

void TrueTypeFile::SetWord(std::string_view table, size_t offset, int value) {
    bytes_.replace(Table(table) + offset, 2, BigEndianWord(value));
}

int TrueTypeFile::Advance(char character) const { return Word("hmtx", 4 * GlyphOf(character)); }

Box TrueTypeFile::BoxOf(char character) const {
    const size_t glyph = GlyphOf(character);
    // The short format stores half of each offset in an unsigned word. LOWORD undoes the sign:
    // 0x9000 becomes 36864, and the offset is 73728.
    const size_t start = Word("head", kLocationFormatField) ? LongAt(Table("loca") + 4 * glyph)
                                                            : 2 * size_t{LOWORD(Word("loca", 2 * glyph))};
    // Skips the contour count. The edges follow in the order of Box.
    const auto edge = [&](size_t index) -> double { return Word("glyf", start + 2 + 2 * index); };
    return {edge(0), edge(1), edge(2), edge(3)};
}

void TrueTypeFile::ReplaceTable(std::string_view table, const std::string& contents) {
    // Pads before the size is taken as the new offset, so that the table starts on a multiple of
    // four. The old contents stay, and no other table moves.
    bytes_.resize((bytes_.size() + 3) / 4 * 4);
    bytes_.replace(DirectoryEntry(table) + 8, 8,
                   BigEndianLong(bytes_.size()) + BigEndianLong(contents.size()));
    bytes_ += contents;
}

void TrueTypeFile::SetOnlyGlyph(char character, int contours, int points_per_contour) {
    constexpr int kSteps[] = {1000, 0, -1000, 0};
    const int points = contours * points_per_contour;
    std::string glyph = BigEndianWord(contours) + std::string(8, '\0');
    for (int contour = 1; contour <= contours; ++contour)
        glyph += BigEndianWord(contour * points_per_contour - 1);
    glyph += BigEndianWord(0) + std::string(points, '\0');
    // Flags of zero mean points off the curve with two-byte steps. The x steps begin 1000, 0,
    // -1000, 0 and the y steps 0, 1000, 0, -1000, so four points close a square.
    for (const int phase : {0, 3}) {
        for (int point = 0; point < points; ++point) glyph += BigEndianWord(kSteps[(point + phase) % 4]);
    }
    std::string locations;
    // A glyph's length is the difference between its entry and the next, so just this character
    // has any bytes.
    for (int i = 0; i <= Word("maxp", kGlyphCountField); ++i)
        locations += BigEndianLong(i > GlyphOf(character) ? glyph.size() : 0);
    SetWord("head", kLocationFormatField, 1);
    ReplaceTable("glyf", glyph);
    ReplaceTable("loca", locations);
}

}  // namespace varnholt::test
