// The one-byte postfix code of a compiled formula, and the names of its operations.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnholt::worksheet {

// A code below OP_ACOS pushes the operand of that number.
enum ParseOp : uint8_t {
    // Functions of one argument.
    OP_ACOS = 64,
    OP_ASIN,
    OP_ATAN,
    OP_CEIL,
    OP_COS,
    OP_COSH,
    OP_EXP,
    OP_FABS,
    OP_FLOOR,
    OP_LOG,
    OP_LOG10,
    OP_SIN,
    OP_SINH,
    OP_SQRT,
    OP_TAN,
    OP_TANH,
    OP_J0,
    OP_J1,
    OP_Y0,
    OP_Y1,
    OP_RANDU,
    OP_D2R,
    OP_R2D,

    // Of two.
    OP_ATAN2,
    OP_FMOD,
    OP_POW,
    OP_MAX,
    OP_MIN,
    OP_JN,
    OP_YN,
    OP_RANDN,

    // Of a range of columns: its values and then their count are on the stack.
    OP_SUM,
    OP_AVG,
    OP_STD,
    OP_RANGE_MIN,
    OP_RANGE_MAX,

    OP_NEGATE = 101,
    OP_ADD,
    OP_SUBTRACT,
    OP_MULTIPLY,
    OP_DIVIDE,
};

constexpr bool IsOperand(ParseOp op) { return op < OP_ACOS; }
constexpr bool IsAggregate(ParseOp op) { return op >= OP_SUM && op <= OP_RANGE_MAX; }
constexpr bool TakesTwoArguments(ParseOp op) { return (op >= OP_ATAN2 && op <= OP_RANDN) || op >= OP_ADD; }

// Whether a math error shows the operation with two arguments: those of the names of two do, and so the
// ranges of min and max, with their last value and their count.
constexpr bool ShowsTwoArguments(ParseOp op) {
    return TakesTwoArguments(op) || op == OP_RANGE_MIN || op == OP_RANGE_MAX;
}

// As a formula spells a function, and as a message names an operator.
std::string_view OperationName(ParseOp op);

}  // namespace varnholt::worksheet
