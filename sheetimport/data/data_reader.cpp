#include "sheetimport/data/data_reader.h"

#include "sheetimport/field_scanner.h"

namespace varnholt::sheetimport {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(Source& source) {
    const std::string_view rest = source.RestOfText();
    source.Skip(std::ranges::find_if_not(rest, IsBlank) - rest.begin());
}

// A run of blanks, with at most one comma in it, is one separator.
Field ReadDataToken(Source& source, FieldScanner& scanner) {
    SkipBlanks(source);
    const Field field = scanner.Next();
    if (IsBlank(field.separator)) {
        SkipBlanks(source);
        if (source.RestOfText().starts_with(',')) source.Skip(1);
    }
    return field;
}

}  // namespace

void ReadDataCells(Source& source, CellSink& sink) {
    sink.SendBeginOfCells(FileTypeCode::kData);
    SkipByteOrderMark(source);
    FieldScanner scanner(source, " \t,");
    SendFields(
        sink, [&] { return ReadDataToken(source, scanner); },
        [](const Field& field) { return field.quoted ? std::nullopt : FieldNumber(field.text); });
}

}  // namespace varnholt::sheetimport
