/*
 * Runs one import and turns the records it sends into a line of text, checking their order on the
 * way. ReadFile and ReadImage differ only in whether Import gets a name; Import hands the filter a
 * callback that describes each record between begin and end, and then appends the result if it is
 * not IMPR_DONE.
 */
#include "tests/sheetimport/sheet_filter.h"

#include "platform/kernel/text.h"
#include "runtime/format_text.h"

namespace varnholt::test {
namespace {

// Letters have no zero, hence the - 1: 25 is Z, 26 is 0 followed by 0, AA, and 255 is IV.
std::string ColumnName(int column) {
    return (column < 26 ? "" : ColumnName(column / 26 - 1)) + static_cast<char>('A' + column % 26);
}

std::string Describe(const CellRecord& record) {
    if (record.type == CR_COLUMNFORMAT) {
        EXPECT_EQ(int32_t{record.row}, -1);  // A copy: the field is not aligned.
        const ColumnFormat format = static_cast<const ColumnFormatRecord&>(record).format;
        return FormatText("%s:%02X,%u,%u,%u,%u", ColumnName(record.column), format.flags, format.width,
                          format.kind, format.digits, format.alignment);
    }
    // Rows count from 0 in the record and from 1 in the text. A cell that is neither number nor
    // text ends after the equals sign.
    std::string text = FormatText("%s%d=", ColumnName(record.column), int64_t{record.row} + 1);
    if (record.type == CR_NUMBER)
        text += FormatText("%.15g", static_cast<const NumberCellRecord&>(record).value);
    if (record.type == CR_TEXT) text += FormatText("\"%s\"", static_cast<const TextCellRecord&>(record).text);
    return text;
}

}  // namespace

// run_ is built on host, so host must stay declared before it.
SheetFilter::SheetFilter(std::string_view library) : run_(host, PackageFile(library)) {}

std::string SheetFilter::ReadFile(std::string_view bytes, uint16_t flags, std::string_view name) {
    return Import(bytes, name, flags);
}

std::string SheetFilter::ReadImage(std::string_view bytes, uint16_t flags) {
    return Import(bytes, std::nullopt, flags);
}

std::string SheetFilter::Import(std::string_view bytes, std::optional<std::string_view> name,
                                uint16_t flags) {
    std::string dump;
    size_t count = 0;
    bool ended = false;
    const auto receive = [&](const void* sent) {
        const auto& record = *static_cast<const CellRecord*>(sent);
        // The begin record must come first and only once, and nothing may follow the end record.
        EXPECT_EQ(record.type == CR_BEGIN, count == 0);
        EXPECT_FALSE(ended);
        ended = record.type == CR_END;
        if (record.type == CR_BEGIN) begin = static_cast<const BeginCellRecord&>(record);
        if (record.type > CR_END) dump += ' ' + Describe(record);
        // A record is described before it is refused, so the refused one is still in the line.
        return count++ < accepted_records;
    };
    run_.flags = flags;
    const ImportResult result =
        name ? run_.File(host.WriteFile(*name, bytes), receive) : run_.Image(bytes, receive);
    // An end record must come exactly when the filter was asked to read and succeeded.
    EXPECT_EQ(ended, result == IMPR_DONE && (flags & IMPF_READ));
    if (result != IMPR_DONE) dump += " !" + std::to_string(result);
    return std::string(TrimLeft(dump));
}

}  // namespace varnholt::test
