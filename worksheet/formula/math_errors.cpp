/*
 * Sorts a failed operation into a kind by whether it is a library function and whether its result
 * is NaN, infinite or finite.
 */
#include "worksheet/formula/math_errors.h"

#include <cmath>

namespace varnholt::worksheet {
namespace {

using enum MathErrorKind;

bool IsLibraryFunction(ParseOp op) {
    return (op >= OP_ACOS && op <= OP_Y1 && op != OP_FABS) || (op >= OP_ATAN2 && op <= OP_POW) ||
           op == OP_JN || op == OP_YN;
}

}  // namespace

MathErrorKind KindOfMathError(ParseOp op, double first, double second, double result) {
    if (!IsLibraryFunction(op)) {
        // Tested first, so that 0/0 is an invalid number while 1/0 is a division by zero.
        if (std::isnan(result)) return kInvalidNumber;
        return op == OP_DIVIDE && second == 0 ? kDivideByZero : kOverflow;
    }
    if (std::isnan(result)) return kDomain;
    // Evaluate passes on a finite result of a function only when it is an underflowed zero.
    if (std::isfinite(result)) return kUnderflowRange;
    // Every pole of these functions lies at zero.
    return (op == OP_YN ? second : first) == 0 ? kSingularity : kOverflowRange;
}

std::string_view MathErrorKindName(MathErrorKind kind) {
    switch (kind) {
        case kDomain: return "Argument domain";
        case kSingularity: return "Argument singularity";
        case kOverflowRange: return "Overflow range";
        case kUnderflowRange: return "Underflow range";
        case kInvalidNumber: return "Invalid Number";
        case kDivideByZero: return "Divide by 0";
        case kOverflow: return "Overflow";
        default: return "Unknown";
    }
}

}  // namespace varnholt::worksheet
