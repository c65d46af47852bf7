/*
 * Sends the fields of delimited text to a cell sink, with a number parser that forgives currency
 * signs and separators.
 */
#include "sheetimport/text/text_reader.h"

namespace varnholt::sheetimport {
namespace {

std::string CleanNumberText(std::string_view text) {
    std::string cleaned(text);
    std::erase_if(cleaned, [](char c) { return c == '$' || c == ','; });
    return std::string(Trim(cleaned));
}

std::optional<double> NumberOf(const Field& field) {
    // The text as it stands goes first. Only if that fails is "$1,250" tried again as "1250".
    if (const auto number = FieldNumber(field.text)) return number;
    return FieldNumber(CleanNumberText(field.text));
}

}  // namespace

void ReadTextCells(Source& source, CellSink& sink, char delimiter, QuoteRule quotes) {
    sink.SendBeginOfCells(FileTypeCode::kText);
    SkipByteOrderMark(source);
    FieldScanner scanner(source, {&delimiter, 1}, quotes);
    SendFields(sink, [&] { return scanner.Next(); }, NumberOf);
}

}  // namespace varnholt::sheetimport
