/*
 * Turns parser and evaluator errors into message text or into reports. Both math error functions
 * go through WithMessage, which picks the string and the order of its arguments, so text and
 * report cannot drift apart. The random generator here is one object shared by all who ask for it.
 */
#include "worksheet/shell/formulas.h"

#include "runtime/module.h"
#include "worksheet/formula/math_errors.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksparse";

RandomGenerator random_generator;

// Hands `use` the string id and the arguments of a math error's message.
template <typename Use>
auto WithMessage(const MathErrorRecord& error, std::string_view row_text, Use use) {
    const auto op = static_cast<ParseOp>(error.operation);
    const std::string_view name = OperationName(op);
    const std::string_view kind = MathErrorKindName(error.kind);
    const std::string first = FormatNumber(kDefaultFormat, error.first_argument);
    // The arguments must follow the order of the markers in the two strings: the name, one or two
    // numbers, the kind and the row text.
    if (!ShowsTwoArguments(op)) return use(IDS_MATH_ERROR, name, first, kind, row_text);
    return use(IDS_MATH_ERROR_2, name, first, FormatNumber(kDefaultFormat, error.second_argument), kind,
               row_text);
}

}  // namespace

RandomGenerator& SharedRandomGenerator() { return random_generator; }

std::string ParseErrorText(const ParseError& error) {
    return FormatText(LoadModuleString(error.string_id, error.ready_text), error.marked_text);
}

std::optional<Formula> CompileColumnFormula(std::string_view text) {
    // Only a ParseError is turned into a report here. Other exceptions, such as a lack of memory,
    // pass on to the caller.
    try {
        return ParseFormula(text);
    } catch (const ParseError& error) {
        ReportError(kModule, error.string_id, error.marked_text);
        return std::nullopt;
    }
}

std::string MathErrorText(const MathErrorRecord& error) {
    return WithMessage(error, "", [](uint16_t id, const auto&... arguments) {
        return FormatText(LoadModuleString(id), arguments...);
    });
}

void ReportMathError(const MathErrorRecord& error, int32_t row) {
    // The row text brings its own line break, because it directly follows the word "error" in the
    // string. Row 12 adds a last line "Row 12", and MathErrorText adds nothing by passing an empty
    // text.
    WithMessage(error, FormatText("\r\nRow %ld", row),
                [](uint16_t id, const auto&... arguments) { ReportError(kModule, id, arguments...); });
}

}  // namespace varnholt::worksheet
