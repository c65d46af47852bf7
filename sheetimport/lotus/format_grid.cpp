/*
 * Decodes Lotus format bytes and fills a sparse grid from format records. ReadFormats picks one of
 * two layouts, and both end in Set, which alone writes to the grid. Set stores only formats that
 * hide a cell or make it a date, so At returns a default format for everything else.
 */
#include "sheetimport/lotus/format_grid.h"

namespace varnholt::sheetimport {
namespace {

// With these bits set, the low four choose among the special formats.
constexpr uint8_t kSpecial = 0x70;

enum SpecialFormat {
    kNotSpecial = -1,
    kDayMonthYear = 2,
    kDayMonth = 3,
    kMonthYear = 4,
    kHidden = 6,
    kLongTime = 7,
    kShortTime = 8,
    kLongDate = 9,
    kShortDate = 10,
    kLongInternationalTime = 11,
    kShortInternationalTime = 12,
};

enum : uint8_t { kRunsOfRow = 0, kRepeatedRow = 2 };

// The top bit is ignored: 0x76 and 0xF6 both give 6, kHidden. 0x26 lacks some of the kSpecial bits
// and gives kNotSpecial.
int SpecialOf(uint8_t byte) { return (byte & kSpecial) == kSpecial ? byte & 0x0F : kNotSpecial; }

}  // namespace

bool LotusFormat::IsHidden() const { return SpecialOf(byte) == kHidden; }

DateFormat LotusFormat::Date() const {
    switch (SpecialOf(byte)) {
        case kDayMonthYear: return {DateStyle::kDayMonthYear};
        case kDayMonth: return {DateStyle::kDayMonth};
        case kMonthYear: return {DateStyle::kMonthYear};
        case kLongDate: return {DateStyle::kPadded};
        case kShortDate: return {DateStyle::kPaddedMonthDay};
        case kLongTime:
        case kLongInternationalTime: return {.time = TimeStyle::kPaddedSeconds};
        case kShortTime:
        case kShortInternationalTime: return {.time = TimeStyle::kPaddedMinutes};
        default: return {};
    }
}

void FormatGrid::ReadFormats(const ByteReader& body, int first_column) {
    // The caller has already compared byte 0, the sheet. Layouts other than these two are skipped.
    switch (body.ReadAt<uint8_t>(1)) {
        case kRunsOfRow: return ReadRuns(body.ReadAt<uint16_t>(2), first_column, body.From(4));
        case kRepeatedRow: return RepeatRow(body.ReadAt<uint16_t>(2), body.ReadAt<uint16_t>(6));
    }
}

LotusFormat FormatGrid::At(uint16_t row, uint8_t column) const {
    const auto found = rows_.find(row);
    return found == rows_.end() ? LotusFormat() : found->second[column];
}

// An entry is four bytes, of which the first is the format. If its top bit is set, a count of repeats
// follows.
void FormatGrid::ReadRuns(uint16_t row, int column, ByteReader entries) {
    constexpr uint32_t kRepeats = 0x8000'0000;
    while (entries.Holds(sizeof(uint32_t))) {
        const auto entry = entries.Read<uint32_t>();
        // The count includes the entry itself, so a repeat byte of 4 covers five columns.
        const int count = 1 + (entry & kRepeats ? entries.Read<uint8_t>() : 0);
        Set(row, column, count, {static_cast<uint8_t>(entry)});
        column += count;
    }
}

void FormatGrid::RepeatRow(uint16_t row, uint16_t source_row) {
    const auto found = rows_.find(source_row);
    // A row missing here had no format that matters, or has not been read yet. Either way there is
    // nothing to copy.
    if (found == rows_.end()) return;
    // Set may insert a row while this reference is in use. That is fine, as unordered_map leaves
    // its elements in place when it rehashes.
    const auto& source = found->second;
    for (int column = 0; column < kColumnCount; ++column) Set(row, column, 1, source[column]);
}

void FormatGrid::Set(uint16_t row, int first_column, int count, LotusFormat format) {
    // Leaving before rows_[row] keeps rows without a useful format out of the map. The cell also
    // stays open for a later format that matters.
    if (!format.Matters()) return;
    auto& formats = rows_[row];
    // Runs may reach past the last column, so the end is clipped to the array.
    for (int column = first_column; column < std::min(first_column + count, kColumnCount); ++column) {
        if (!formats[column].Matters()) formats[column] = format;
    }
}

}  // namespace varnholt::sheetimport
