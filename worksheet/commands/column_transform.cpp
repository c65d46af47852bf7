/*
 * Computes a column from a formula, row by row, over a range of rows. TransformColumn works in
 * batches: Arguments finds the next row worth trying and reads the variables column by column,
 * then passes each complete row to the evaluator, and Result turns the value into a cell. Rows
 * that lack a number for a variable keep their destination cell. As a batch is read in full before
 * it is written, a formula that uses its own destination column works from the old values.
 */
#include "worksheet/commands/column_transform.h"

#include "platform/kernel/text.h"
#include "worksheet/cells/column_names.h"

namespace varnholt::worksheet {
namespace {

// Also the size of the buffers in Arguments, so no batch may be longer.
constexpr int32_t kBatchRows = 500;
constexpr Cell kErrorCell = Cell::Text("ERROR");

// The values of a formula's variables in a few rows, read a column at a time.
class Arguments {
  public:
    // Keeps a reference to the formula's variables, so the formula must outlive this object.
    explicit Arguments(const Formula& formula) : variables_(formula.variables), values_(variables_.size()) {}

    // The first row from `row` on that may have them all; beyond the sheet when there is none.
    int32_t NextCandidate(const CellStore& cells, int32_t row) const {
        for (const FormulaVariable& variable : variables_) {
            if (variable.column == FormulaVariable::kRowNumber) continue;
            // Each column can only push the row further down. With numbers in rows 0 and 5 of one
            // column and row 3 of the next, the answer from 0 is row 3, which Pass then rejects. A
            // formula without column variables gets its row back unchanged.
            row = cells.column(variable.column).NextRow(row).value_or(kLastRow + 1);
        }
        return row;
    }

    void Read(const CellStore& cells, RowRange rows) {
        first_row_ = rows.first;
        // Old values may stay in the buffers; these counts tell which rows have been filled anew.
        found_.fill(0);
        for (size_t variable = 0; variable < variables_.size(); ++variable) {
            const auto keep = [&](int32_t row, double value) {
                values_[variable][row - rows.first] = value;
                ++found_[row - rows.first];
            };
            if (variables_[variable].column == FormulaVariable::kRowNumber) {
                // Rows are counted from 0 inside and from 1 in formulas.
                for (int32_t row = rows.first; row <= rows.last; ++row) keep(row, row + 1.0);
            } else {
                cells.column(variables_[variable].column).ForEach(rows, [&](int32_t row, const Cell& cell) {
                    if (cell.IsNumber()) keep(row, cell.number);
                });
            }
        }
    }

    // False when the row lacks one.
    bool Pass(int32_t row, Evaluator& evaluator) const {
        const int32_t place = row - first_row_;
        // Each variable adds at most one to the count, so equality means that none is missing.
        // Without variables, 0 equals 0 and every row passes.
        if (found_[place] != values_.size()) return false;
        for (size_t variable = 0; variable < found_[place]; ++variable) {
            evaluator.SetVariable(variable, values_[variable][place]);
        }
        return true;
    }

  private:
    const std::vector<FormulaVariable>& variables_;
    std::vector<std::array<double, kBatchRows>> values_;
    std::array<uint16_t, kBatchRows> found_{};
    int32_t first_row_ = 0;
};

Cell Result(Evaluator& evaluator, int32_t row, const TransformListener& listener) {
    const double value = evaluator.Evaluate();
    if (FitsInCell(value)) return Cell::Number(static_cast<float>(value));
    // Asked before overflow is assumed, or a failed calculation would be reported as a number too
    // large.
    if (evaluator.failed()) {
        listener.math_error(row, evaluator.error());
        return kErrorCell;
    }
    listener.overflow(row);
    return kOverflowCell;
}

}  // namespace

std::optional<int32_t> DestinationColumn(std::string_view formula) {
    const size_t equals = formula.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view name = Trim(formula.substr(0, equals));
    // "C = A+B" yields the name C, while "C1 = A" yields nothing because of the digit.
    return std::ranges::all_of(name, IsLetter) ? ParseColumnLetters(name) : std::nullopt;
}

bool TransformColumn(CellStore& cells, const Formula& formula, int32_t destination, RowRange rows,
                     RandomGenerator& random, const TransformListener& listener) {
    Evaluator evaluator(formula, random);
    Arguments arguments(formula);
    // The inner loop leaves `row` just after the batch, and the condition moves it on to the next
    // candidate. With 1200 full rows the batches are 0-499, 500-999 and 1000-1199.
    for (int32_t row = rows.first; (row = arguments.NextCandidate(cells, row)) <= rows.last;) {
        // Stopping leaves the results of earlier batches in the cells.
        if (listener.progress(row - rows.first)) return false;
        const int32_t last = std::min(row + kBatchRows - 1, rows.last);
        arguments.Read(cells, {row, last});
        for (; row <= last; ++row) {
            if (arguments.Pass(row, evaluator))
                cells.SetCell(row, destination, Result(evaluator, row, listener));
        }
    }
    return true;
}

}  // namespace varnholt::worksheet
