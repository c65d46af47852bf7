/*
 * Turns the store's cells into lines of text. WriteAsciiFile walks the cells row by row and hands
 * each to an AsciiWriter, which remembers the row and column it has reached and fills the gap with
 * line ends and delimiters. Cells must therefore arrive by ascending row, and by ascending column
 * within a row.
 */
#include "worksheet/files/ascii_writer.h"

namespace varnholt::worksheet {
namespace {

class AsciiWriter {
  public:
    AsciiWriter(AsciiOptions options, int32_t first_column, TextOutput& out)
        : options_(options), first_column_(first_column), out_(out) {}

    void WriteCell(int32_t row, int32_t column, const Cell& cell) {
        EndRowsBefore(row);
        WriteDelimiters(column);
        if (cell.IsNumber()) {
            out_.WriteNumber(cell.number);
        } else if (options_.quotes) {
            out_.WriteQuoted(cell.text, '"');
        } else {
            out_.WriteText(cell.text);
        }
    }

    void EndRowsBefore(int32_t row) {
        // Blank rows become empty lines: going from row 1 to row 4 writes three line ends.
        while (row_ < row) {
            out_ << kLineEnd;
            out_.set_row(++row_);
            column_ = 0;
        }
    }

  private:
    void WriteDelimiters(int32_t column) {
        if (options_.delimiter != ' ') {
            // `column_` counts the delimiters written in this row. Cells in columns 0 and 3 have
            // three commas between them, and a row that starts in column 2 begins with two.
            for (; column_ < column; ++column_) out_ << options_.delimiter;
        } else if (column > first_column_) {
            out_ << ' ';
        }
    }

    AsciiOptions options_;
    int32_t first_column_;
    TextOutput& out_;
    int32_t row_ = 0;
    int32_t column_ = 0;
};

}  // namespace

void WriteAsciiFile(const CellStore& cells, AsciiOptions options, TextOutput& out) {
    AsciiWriter writer(options, cells.extents().first_column, out);
    cells.ForEachByRow(kWholeSheet, [&](int32_t row, int32_t column, const Cell& cell) {
        writer.WriteCell(row, column, cell);
    });
    // The last row has no successor to end its line, so it is ended here.
    writer.EndRowsBefore(cells.extents().last_row + 1);
    out.Flush();
}

}  // namespace varnholt::worksheet
