/*
 * Fills the table of formats that XF records point into. A later definition of an index replaces
 * the earlier one, so the built-in formats have to go in first.
 */
#include "sheetimport/excel/cell_formats.h"

namespace varnholt::sheetimport {

void CellFormats::DefineBuiltInFormats() {
    constexpr std::pair<uint16_t, std::string_view> kDatesAndTimes[] = {
        {14, "m/d/yy"},     {15, R"(d\-mmm\-yy)"},  {16, R"(d\-mmm)"},
        {17, R"(mmm\-yy)"}, {18, R"(h:mm\ AM/PM)"}, {19, R"(h:mm:ss\ AM/PM)"},
        {20, "h:mm"},       {21, "h:mm:ss"},        {22, R"(m/d/yy\ h:mm)"},
        {45, "mm:ss"},      {46, "[h]:mm:ss"},      {47, "mm:ss.0"},
    };
    for (const auto& [index, text] : kDatesAndTimes) DefineFormat(index, text);
}

void CellFormats::DefineFormat(uint16_t index, std::string_view text) {
    // Indexes that are skipped stay General: index 14 in an empty table makes 15 entries.
    if (index >= formats_.size()) formats_.resize(index + 1);
    formats_[index] = ParseDateFormat(text);
}

}  // namespace varnholt::sheetimport
