// Tells what kind of error an operation had, from its arguments and its result alone: nothing depends on how
// the platform signals errors.
#pragma once

#include <string_view>

#include "varnholt/worksheet.h"
#include "worksheet/formula/operations.h"

namespace varnholt::worksheet {

// For a result that is NaN or infinite, or that of a function that has underflowed.
MathErrorKind KindOfMathError(ParseOp op, double first, double second, double result);

// Whether the kind is one of the arithmetic and not of a function.
constexpr bool IsArithmeticError(MathErrorKind kind) { return kind >= MathErrorKind::kInvalidNumber; }

std::string_view MathErrorKindName(MathErrorKind kind);

}  // namespace varnholt::worksheet
