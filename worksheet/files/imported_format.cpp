/*
 * Translates what a filter says about columns and file types into the worksheet's own terms.
 * ApplyColumnFormat changes only the fields whose flags are set, and its two helpers clear the
 * bits of one field before setting the new value. A kind or alignment that they do not know leaves
 * the word as it was.
 */
#include "worksheet/files/imported_format.h"

namespace varnholt::worksheet {
namespace {

constexpr uint16_t kLargestWidth = 127;

FormatWord WithKind(FormatWord word, NumberFormatKind kind) {
    const FormatWord rest = word & ~FW_KIND;
    switch (kind) {
        // The default kind keeps the alignment alone and drops digits and thousands; the other
        // kinds keep both.
        case NumberFormatKind::kDefault: return (word & FW_ALIGNMENT) | kDefaultFormat;
        case NumberFormatKind::kFixed: return rest | FW_FIXED;
        case NumberFormatKind::kExponential: return rest | FW_EXPONENTIAL;
        case NumberFormatKind::kGeneral: return rest | FW_GENERAL;
        case NumberFormatKind::kPercent: return rest | FW_PERCENT;
        case NumberFormatKind::kCurrency: return rest | FW_CURRENCY;
        default: return word;
    }
}

FormatWord WithAlignment(FormatWord word, ColumnAlignment alignment) {
    const FormatWord rest = word & ~FW_ALIGNMENT;
    switch (alignment) {
        case ColumnAlignment::kDefault:
        case ColumnAlignment::kLeft: return rest;
        case ColumnAlignment::kCentre: return rest | FW_CENTRE;
        case ColumnAlignment::kRight: return rest | FW_RIGHT;
        default: return word;
    }
}

}  // namespace

void ApplyColumnFormat(const ColumnFormat& format, ColumnAttributes& column) {
    if (!(format.flags & CFF_ATTRIBUTES)) return;
    FormatWord& word = column.format;
    if (format.flags & CFF_WIDTH) column.width = std::min(format.width, kLargestWidth);
    // The kind must come before digits and thousands, since a default kind would wipe out what
    // they had set.
    if (format.flags & CFF_KIND) word = WithKind(word, format.kind);
    // The limit keeps a large count from running into the neighbouring bits.
    if (format.flags & CFF_DIGITS) word = (word & ~FW_DIGITS) | std::min<int>(format.digits, kMostDigits);
    if (format.flags & CFF_ALIGNMENT) word = WithAlignment(word, format.alignment);
    // The mark is only ever added: a format without this flag leaves an earlier one in place.
    if (format.flags & CFF_THOUSANDS) word |= FW_THOUSANDS;
}

DataFileType DataFileTypeOf(FileTypeCode code) {
    using enum FileTypeCode;
    switch (code) {
        case kData: return kAsciiFile;
        case kText: return kTextFile;
        case kSylk:
        case kOwnSylk: return kSylkFile;
        case kWk1:
        case kWks: return kLotusFile;
        case kBiff2:
        case kBiff3:
        case kBiff4: return kExcelFile;
        default: return kNoFileType;
    }
}

}  // namespace varnholt::worksheet
