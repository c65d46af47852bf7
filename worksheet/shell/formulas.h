// What the Transform command and the equation entries share: the library's random numbers, and the messages
// of the parser and the evaluator.
#pragma once

#include <optional>
#include <string>

#include "worksheet/formula/evaluator.h"

namespace varnholt::worksheet {

// One sequence serves all documents and callers.
RandomGenerator& SharedRandomGenerator();

std::string ParseErrorText(const ParseError& error);

// A formula over columns. Nothing after its error has been reported.
std::optional<Formula> CompileColumnFormula(std::string_view text);

std::string MathErrorText(const MathErrorRecord& error);

// The row is counted from 1.
void ReportMathError(const MathErrorRecord& error, int32_t row);

}  // namespace varnholt::worksheet
