// The entries that read and write cells and summarise columns. The host's buffers need not be aligned.

#include <cstring>

#include "platform/kernel/text.h"
#include "worksheet/cells/column_queries.h"
#include "worksheet/entries.h"
#include "worksheet/shell/addresses.h"

namespace varnholt::worksheet {
namespace {

template <typename Record>
Record ReadFromHost(const void* data) {
    // Copying bytes avoids a misaligned read through a cast pointer; the record must therefore be
    // trivially copyable.
    Record record;
    std::memcpy(static_cast<void*>(&record), data, sizeof record);
    return record;
}

// Writes the record unless there is nothing to tell, and answers the count.
template <typename Record>
int32_t Answer(int64_t count, const Record& record, void* out) {
    // With a count of zero the host's buffer keeps what it held, so the host must look at the
    // count before reading it.
    if (count > 0) std::memcpy(out, &record, sizeof record);
    return static_cast<int32_t>(count);
}

// An empty cell needs no data. A number or text without data, or an unknown kind, gives no cell,
// which the caller reports. Text is read up to its terminating zero.
std::optional<Cell> CellOfHost(const void* data, CellKind kind) {
    if (kind == CellKind::kEmpty) return Cell{};
    if (data && kind == CellKind::kNumber) return Cell::Number(ReadFromHost<float>(data));
    if (data && kind == CellKind::kText) return Cell::Text(static_cast<const char*>(data));
    return std::nullopt;
}

// Nothing after a report.
std::optional<Cell> CellForHost(const WksDoc& document, int32_t row, int32_t column, const void* buffer,
                                int16_t size) {
    // A null buffer is accepted with a size of zero or less, which lets a host ask just for the
    // kind of a cell.
    if (!buffer && size > 0) {
        ReportInternalError(kEntryModule);
        return std::nullopt;
    }
    if (!CheckReadAddress(document, row, column)) return std::nullopt;
    return document.cells.GetCell(row, column);
}

// A negative size must become 0 first, since converting it directly to size_t would give an
// enormous room.
size_t Room(int16_t size) { return std::max<int>(size, 0); }

int32_t QueryColumn(const CellColumn& cells, ColumnInfoQuery query, void* out) {
    using enum ColumnInfoQuery;
    // Leaving here for an empty column is what allows UsedRows to be dereferenced below.
    if (cells.empty()) return 0;
    if (query == kHasCells) return 1;
    if (query == kCellRows) return Answer(1, *cells.UsedRows(), out);
    if (query == kStatistics) {
        const RunningStatistics numbers = StatisticsOf(cells);
        const ColumnStats stats{static_cast<double>(numbers.count()), numbers.Mean(),
                                numbers.StandardDeviation()};
        return Answer(numbers.count(), stats, out);
    }
    // For kValuesWithin the host's buffer is input as well as output: the range is read from it
    // before the values found replace it. If no number matches, the range is left there.
    const NumberSummary numbers = query == kValuesWithin
                                      ? SummariseNumbers(cells, ReadFromHost<ValueRange>(out))
                                      : SummariseNumbers(cells);
    if (query == kNumberCount) return numbers.count;
    return query == kNumberRows ? Answer(numbers.count, numbers.rows, out)
                                : Answer(numbers.count, numbers.values, out);
}

}  // namespace

BOOL wksSetCell(HWKS hWks, int32_t row, int32_t column, const void* data, CellKind kind) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksSetCell - invalid hWks passed");
    if (!document) return false;
    const std::optional<Cell> cell = CellOfHost(data, kind);
    if (!cell) return ReportInternalError(kEntryModule);
    const PushedDocument current(*document);
    // The document stays pushed until the function returns, so it covers the store; if pushing
    // fails, nothing is stored.
    return current && StoreCell(*document, row, column, *cell);
}

CellKind wksGetCell(HWKS hWks, int32_t row, int32_t column, void* buffer, int16_t size) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksGetCell - invalid hWks passed");
    const std::optional<Cell> cell =
        document ? CellForHost(*document, row, column, buffer, size) : std::nullopt;
    if (!cell) return CellKind::kInvalid;
    if (cell->IsText()) CopyText(static_cast<char*>(buffer), Room(size), cell->text);
    // A buffer too small for a float is left untouched, yet the kind is still answered: a size of
    // 2 gives kNumber and no value.
    if (cell->IsNumber() && Room(size) >= sizeof(float)) std::memcpy(buffer, &cell->number, sizeof(float));
    return cell->kind;
}

BOOL wksGetFormattedCell(HWKS hWks, int32_t row, int32_t column, char* buffer, int16_t size) {
    // Emptying the buffer before the checks means that a bad handle, a bad address or an empty
    // cell does not leave old text in it.
    if (buffer) CopyText(buffer, Room(size), "");
    const DocumentPtr document =
        ValidateWksDoc(kEntryModule, hWks, "wksGetFormattedCell - invalid hWks passed");
    const std::optional<Cell> cell =
        document ? CellForHost(*document, row, column, buffer, size) : std::nullopt;
    if (!cell || cell->IsEmpty()) return false;
    return Reported(kEntryModule, [&] {
        CopyText(buffer, Room(size), FormatCell(document->cells.attributes(column).format, *cell));
        return true;
    });
}

void WksGetUsedLimits(HWKS hWks, UsedExtents* extents) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "WksGetUsedLimits - invalid hWks passed");
    if (!document) return;
    // The handle is checked first, so a bad one leaves the extents untouched and a null pointer is
    // reported only for a valid document.
    if (extents) {
        *extents = document->cells.extents();
    } else {
        ReportInternalError(kEntryModule);
    }
}

int32_t wksGetColumnInfo(HWKS hWks, ColumnInfoQuery query, int32_t column, void* out) {
    using enum ColumnInfoQuery;
    // This relies on kHasCells and kNumberRows being the first and last queries; one added outside
    // that span would be refused here.
    if (query < kHasCells || query > kNumberRows) return ReportInternalError(kEntryModule);
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksGetColumnInfo - invalid hWks passed");
    if (!document || !CheckColumn(*document, column)) return 0;
    // These two queries answer through the return value alone, so they may come without a buffer.
    // The others write to it.
    if (!out && query != kHasCells && query != kNumberCount) return ReportInternalError(kEntryModule);
    return QueryColumn(document->cells.column(column), query, out);
}

int32_t WksCommand(ColumnPairQuery code, HWKS hWks, int32_t column_a, int32_t column_b, void* out) {
    using enum ColumnPairQuery;
    if (code != kValueRanges && code != kNumberRows) return ReportInternalError(kEntryModule);
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "WksCommand - invalid hWks passed");
    if (!document || !CheckColumn(*document, column_a) || !CheckColumn(*document, column_b)) return 0;
    if (!out) return ReportInternalError(kEntryModule);
    const auto [a, b] = SummarisePairs(document->cells.column(column_a), document->cells.column(column_b));
    // The count comes from the first column's summary for both codes, and so do the rows; the
    // value ranges come from both columns.
    return code == kNumberRows ? Answer(a.count, a.rows, out)
                               : Answer(a.count, ColumnPairRange{a.values, b.values}, out);
}

}  // namespace varnholt::worksheet
