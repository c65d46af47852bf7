/*
 * Finds an operation's name by its distance from the first code of its table.
 */
#include "worksheet/formula/operations.h"

#include <iterator>

namespace varnholt::worksheet {
namespace {

// The order must follow ParseOp. min and max stand here twice, first for two arguments and then
// for a range, so a search by name needs bounds.
constexpr std::string_view kFunctionNames[] = {
    "acos", "asin", "atan", "ceil", "cos", "cosh", "exp",   "fabs", "floor", "log", "log10", "sin",
    "sinh", "sqrt", "tan",  "tanh", "j0",  "j1",   "y0",    "y1",   "randu", "d2r", "r2d",   "atan2",
    "fmod", "pow",  "max",  "min",  "jn",  "yn",   "randn", "sum",  "avg",   "std", "min",   "max",
};
// This checks the count alone, not the order.
static_assert(std::size(kFunctionNames) == OP_RANGE_MAX - OP_ACOS + 1);

constexpr std::string_view kOperatorNames[] = {"Unary Negation", "Add", "Subtract", "Multiply", "Divide"};

}  // namespace

std::string_view OperationName(ParseOp op) {
    if (op >= OP_ACOS && op <= OP_RANGE_MAX) return kFunctionNames[op - OP_ACOS];
    if (op >= OP_NEGATE && op <= OP_DIVIDE) return kOperatorNames[op - OP_NEGATE];
    return "Unknown Function";
}

}  // namespace varnholt::worksheet
