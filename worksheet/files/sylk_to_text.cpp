/*
 * Replays SYLK records in order, each line of the input going to TextRenderer::Take. Bounds and
 * formats only set state; cells move the current place down and across, adding line ends and tabs,
 * and then add their text. The bounds and formats must therefore come before the cells, as the
 * SYLK writer puts them.
 */
#include "worksheet/files/sylk_to_text.h"

#include <stdexcept>

#include "runtime/numbers.h"
#include "worksheet/files/sylk_writer.h"

namespace varnholt::worksheet {
namespace {

// 33554432 rows, whose line ends of two characters alone come to 67108864 characters.
constexpr int32_t kMostRows = 1 << 25;

std::string_view After(std::string_view text, std::string_view marker) {
    const size_t at = text.find(marker);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + marker.size());
}

class TextRenderer {
  public:
    TextRenderer() { formats_.fill(kDefaultFormat); }

    void Take(std::string_view record) {
        if (record.starts_with("B;D")) TakeBounds(After(record, "B;D"));
        // A format with thousands separators starts F;K;F and would pass unread here;
        // WriteSylkBlock leaves that bit out.
        if (record.starts_with("F;F")) TakeFormat(After(record, "F;F"));
        // Cut at the first ;K, so that nothing in the cell's text is taken for an address.
        if (record.starts_with("C;")) TakeCell(record.substr(0, record.find(";K")), After(record, ";K"));
    }

    std::string Finish() && { return std::move(text_ += kLineEnd); }

  private:
    void TakeBounds(std::string_view numbers) {
        row_ = first_row_ = TextToLong(numbers);
        column_ = first_column_ = TextToLong(After(numbers, " "));
    }

    void TakeFormat(std::string_view fields) {
        for (const SylkKind& kind : kSylkKinds) {
            if (!fields.starts_with(kind.letter)) continue;
            // F2G;C3 gives the third column, index 2, FW_FIXED with 2 digits.
            formats_.at(TextToLong(After(fields, ";C")) - 1) = kind.bit | TextToLong(fields.substr(1));
        }
    }

    void TakeCell(std::string_view address, std::string_view value) {
        if (const std::string_view row = After(address, ";Y"); !row.empty()) MoveDownTo(TextToLong(row) - 1);
        // The place stays on the cell just written, so from column 1 a cell at ;X4, index 3, gets
        // two tabs.
        for (const int32_t column = TextToLong(After(address, ";X")) - 1; column_ < column; ++column_)
            text_ += '\t';
        if (!value.starts_with('"')) {
            text_ += FormatNumber(formats_.at(column_), TextToDouble(value));
            return;
        }
        // Between the quotes, every semicolon stands twice. A tab would start another column in the text, so
        // it becomes a blank, as the writer already makes of a line break.
        for (size_t i = 1; i + 1 < value.size(); i += value[i] == ';' ? 2 : 1)
            text_ += value[i] == '\t' ? ' ' : value[i];
    }

    void MoveDownTo(int32_t row) {
        if (row - first_row_ > kMostRows) throw std::length_error("Too many rows for the clipboard");
        for (; row_ < row; ++row_) {
            text_ += kLineEnd;
            column_ = first_column_;
        }
    }

    std::array<FormatWord, kColumnCount> formats_;
    int32_t first_row_ = 0;
    int32_t first_column_ = 0;
    int32_t row_ = 0;
    int32_t column_ = 0;
    std::string text_;
};

}  // namespace

std::optional<std::string> SylkToText(std::string_view sylk) {
    if (!sylk.starts_with("ID")) return std::nullopt;
    TextRenderer renderer;
    // After gives nothing once no line end is left, which ends the loop after the last record.
    for (; !sylk.empty(); sylk = After(sylk, kLineEnd)) renderer.Take(sylk.substr(0, sylk.find(kLineEnd)));
    return std::move(renderer).Finish();
}

}  // namespace varnholt::worksheet
