/*
 * Turns cells into SYLK records: an ID, the block's bounds, column widths, column formats, the
 * cells row by row, and E. WriteSylkFile and WriteSylkBlock share WriteBlock and differ in the
 * block and in the format bits left out, while the statistics write their cells directly.
 * SylkToText reads such records back and relies on bounds and formats coming before cells.
 */
#include "worksheet/files/sylk_writer.h"

namespace varnholt::worksheet {
namespace {

constexpr std::string_view kIdRecord = "ID;PWKS\r\n";
constexpr char kSeparator = ';';

char KindLetter(FormatWord format) {
    // The first match in the table decides, and a format with none of these bits is G.
    for (const SylkKind& kind : kSylkKinds) {
        if (format & kind.bit) return kind.letter;
    }
    return 'G';
}

char AlignmentLetter(FormatWord format) {
    if (format & FW_RIGHT) return 'R';
    return format & FW_CENTRE ? 'C' : 'G';
}

// The only record whose numbers are counted from 0.
void WriteBlockRecord(const MarkRect& block, TextOutput& out) {
    const MarkRect shown = IsEmpty(block) ? MarkRect{} : block;
    out << "B;D" << shown.first_row << ' ' << shown.first_column << ' ' << shown.last_row << ' '
        << shown.last_column << kLineEnd;
}

void WriteWidths(const CellStore& cells, const MarkRect& block, TextOutput& out) {
    for (int32_t first = block.first_column, end = first; first <= block.last_column; first = end) {
        // Neighbours of one width share a record: widths 10, 10 and 12 from column 0 give F;W1 2
        // 10 and F;W3 3 12.
        const int32_t width = cells.attributes(first).width;
        while (end <= block.last_column && cells.attributes(end).width == width) ++end;
        out << "F;W" << first + 1 << ' ' << end << ' ' << width << kLineEnd;
    }
}

void WriteFormat(FormatWord format, int32_t column, TextOutput& out) {
    // FW_FIXED with 2 digits, aligned right, in column 0 gives F;FF2R;C1, and with thousands
    // F;K;FF2R;C1.
    out << (format & FW_THOUSANDS ? "F;K;F" : "F;F") << KindLetter(format)
        << std::min<int32_t>(format & FW_DIGITS, kMostDigits) << AlignmentLetter(format) << ";C" << column + 1
        << kLineEnd;
}

void WriteCells(const CellStore& cells, const MarkRect& block, TextOutput& out) {
    int32_t latest_row = -1;
    cells.ForEachByRow(block, [&](int32_t row, int32_t column, const Cell& cell) {
        // Set before the record, so that a piece handed on in the middle of it counts for this
        // row.
        out.set_row(row);
        out << 'C';
        // Only the first cell of a row names it: cells in row 4, columns 0 and 2, start C;Y5;X1
        // and C;X3.
        if (std::exchange(latest_row, row) != row) out << ";Y" << row + 1;
        out << ";X" << column + 1 << ";K";
        if (cell.IsNumber()) {
            out.WriteNumber(cell.number);
        } else {
            out.WriteQuoted(cell.text, kSeparator);
        }
        out << kLineEnd;
    });
}

void WriteBlock(const CellStore& cells, const MarkRect& block, FormatWord bits_left_out, TextOutput& out) {
    WriteBlockRecord(block, out);
    WriteWidths(cells, block, out);
    for (int32_t column = block.first_column; column <= block.last_column; ++column) {
        WriteFormat(cells.attributes(column).format & ~bits_left_out, column, out);
    }
    WriteCells(cells, block, out);
}

void WriteEnd(TextOutput& out) {
    out << 'E' << kLineEnd;
    // Without this, what is still in the buffer would never reach the sink.
    out.Flush();
}

}  // namespace

void WriteSylkFile(const CellStore& cells, TextOutput& out) {
    out << kIdRecord;
    WriteBlock(cells, cells.extents(), 0, out);
    WriteEnd(out);
}

void WriteSylkBlock(const CellStore& cells, const MarkRect& block, TextOutput& out) {
    out << kIdRecord;
    const MarkRect used = RectIntersection(block, cells.extents());
    // A block with nothing used in it leaves just ID and E.
    if (!IsEmpty(used)) WriteBlock(cells, used, FW_ALIGNMENT | FW_THOUSANDS, out);
    WriteEnd(out);
}

void WriteSylkStatistics(std::span<const Statistic> statistics, bool with_labels, TextOutput& out) {
    out << "ID" << kLineEnd;
    int32_t row = 0;
    for (const Statistic& statistic : statistics) {
        out << "C;Y" << ++row << ";X1;K";
        // A value that does not fit in a cell is written as the overflow text, in quotes.
        if (FitsInCell(statistic.value)) {
            out.WriteNumber(statistic.value);
        } else {
            out.WriteQuoted(kOverflowCell.text, kSeparator);
        }
        out << kLineEnd;
        if (!with_labels) continue;
        out << "C;Y" << row << ";X2;K";
        out.WriteQuoted(statistic.label, kSeparator);
        out << kLineEnd;
    }
    WriteEnd(out);
}

}  // namespace varnholt::worksheet
