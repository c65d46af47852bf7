#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "worksheet/cells/number_format.h"
#include "worksheet/formula/evaluator.h"

namespace {

using namespace varnholt::worksheet;

// With a line feed, the input is a list of names and an equation over them.
Formula Compile(std::string_view input) {
    const size_t line_feed = input.find('\n');
    if (line_feed == std::string_view::npos) return ParseFormula(input);
    const Formula names = ParseVariableNames(input.substr(0, line_feed));
    return ParseEquation(names, FindDestination(names, input.substr(line_feed)), input.substr(line_feed));
}

}  // namespace

// Whatever compiles gives a finite number that every format can write.
void FuzzOne(std::string_view input) {
    constexpr double kValues[] = {0, 1, -2.5, 3e38, 1e-40, 1e308, INFINITY, NAN};
    try {
        RandomGenerator random;
        Evaluator evaluator(Compile(input), random);
        for (size_t round = 0; round < std::size(kValues); ++round) {
            for (size_t i = 0; i < evaluator.variable_count(); ++i) {
                evaluator.SetVariable(i, kValues[(round + i) % std::size(kValues)]);
            }
            const double result = evaluator.Evaluate();
            if (!std::isfinite(result) || (evaluator.failed() && result != kErrorValue)) std::abort();
            FormatNumber(static_cast<FormatWord>(round << 13 | FW_THOUSANDS | input.size() % 16), result);
        }
    } catch (const ParseError& error) {
        if (error.marked_text.find(" ? ") == std::string::npos) std::abort();
    }
}
