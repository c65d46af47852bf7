// Fills a column from a formula over other columns, row by row.
#pragma once

#include "worksheet/cells/cell_store.h"
#include "worksheet/commands/progress.h"
#include "worksheet/formula/evaluator.h"

namespace varnholt::worksheet {

// The column that a formula names before its "=", if it starts that way.
std::optional<int32_t> DestinationColumn(std::string_view formula);

// As during `progress`, anything may happen during the other two.
struct TransformListener {
    Progress progress;  // Is told the number of rows done.
    std::function<void(int32_t row, const MathErrorRecord& error)> math_error;
    std::function<void(int32_t row)> overflow;
};

// A row in which a column of the formula holds no number is left alone. A math error is stored as the text
// "ERROR", and a result that is too large as "OVERFLOW". Answers false when it was stopped; then, as after
// std::bad_alloc, the rows done stay.
bool TransformColumn(CellStore& cells, const Formula& formula, int32_t destination, RowRange rows,
                     RandomGenerator& random, const TransformListener& listener);

}  // namespace varnholt::worksheet
