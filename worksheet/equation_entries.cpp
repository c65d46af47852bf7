// The entries that compile and evaluate the host's equations. What is wrong with an equation is written into
// the host's buffers and not reported.

#include "platform/kernel/handle_table.h"
#include "platform/kernel/text.h"
#include "worksheet/entries.h"
#include "worksheet/shell/formulas.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksequ";
constexpr char kBadEquation[] = "SetParseStruct - Invalid math structure";

// A compiled equation. `destination` is the index, in the list of names and so in the host's
// values, of the variable that is assigned to.
struct Equation {
    Evaluator evaluator;
    int destination;
    bool error_untold = false;  // The latest evaluation failed, and nobody has asked for the text.
};

// Shared by all equation entries. An equation stays here from CreateEquation until Destroy removes
// it.
HandleTable<HEQUATION, Equation> equations;

// Where CreateEquation explains a failure.
struct Refusal {
    uint16_t* code;
    char* text;

    // Fills in whichever of the two buffers the host gave and returns the null handle, so that a
    // caller can refuse in one statement.
    HEQUATION operator()(uint16_t why, std::string_view message) const {
        if (code) *code = why;
        if (text) CopyText(text, kEquationTextSize, message);
        return {};
    }
};

HEQUATION Compile(const char* text, const char* names, Refusal refuse) {
    // Both parsing stages throw the same ParseError, so `blame` records which one is running: the
    // names first, the formula once the destination is known.
    uint16_t blame = kEquationBadNames;
    try {
        Formula listed = ParseVariableNames(names);
        // The destination is looked up while `listed` is still whole, as it is moved into the
        // parser below. With the names x and y and an equation that assigns to y, the index is 1.
        const int destination = FindDestination(listed, text);
        if (destination < 0) return refuse(kEquationNoDestination, "No destination or no '='");
        blame = kEquationBadFormula;
        Evaluator evaluator(ParseEquation(std::move(listed), destination, text), SharedRandomGenerator());
        const HEQUATION handle =
            equations.Add(std::make_shared<Equation>(Equation{std::move(evaluator), destination}));
        return handle ? handle : refuse(kEquationNoStructure, "Cannot allocate or set parse structure");
    } catch (const ParseError& error) {
        return refuse(blame, ParseErrorText(error));
    }
}

// Null after a report.
Equation* FindEquation(ReportSite site, HEQUATION handle, const char* if_null, const char* if_stale) {
    // The pointer belongs to the table and must not be used after the equation is removed.
    Equation* equation = equations.Find(handle);
    if (!equation) ReportWksText(site, kFailingError, handle ? if_stale : if_null);
    return equation;
}

}  // namespace

HEQUATION CreateEquation(const char* text, const char* names, uint16_t* error_code, char* error_text) {
    const Refusal refuse{error_code, error_text};
    if (!text || !names) return refuse(kEquationBadFormula, "Null equation or parameter list");
    // Compile answers parse errors itself; a failure that reaches Guarded is answered as lack of
    // memory.
    return Guarded([&] { return Compile(text, names, refuse); },
                   [&](Failure) { return refuse(kEquationNoMemory, "Memory Allocation Error"); });
}

BOOL Destroy(HEQUATION hEquation) {
    return FindEquation(kModule, hEquation, "Destroy - null pointer",
                        "FreeParseStruct - Invalid math structure") &&
           equations.Remove(hEquation);
}

BOOL Evaluate(HEQUATION hEquation, double* values) {
    // Null `values` are treated as a null handle, so both lead to the same report and the equation
    // is not touched.
    Equation* equation =
        FindEquation(kModule, values ? hEquation : HEQUATION{}, "Evaluate - null pointer", kBadEquation);
    if (!equation) return false;
    Evaluator& evaluator = equation->evaluator;
    // All variables are loaded before evaluation, the destination among them, so its old value is
    // read before the result overwrites it.
    for (size_t i = 0; i < evaluator.variable_count(); ++i) evaluator.SetVariable(i, values[i]);
    const double result = evaluator.Evaluate();
    // The result is stored even when it is kErrorValue, so after a failure the host's old number
    // is gone.
    values[equation->destination] = result;
    // Set anew by every evaluation: a later success drops an error text that was not asked for.
    equation->error_untold = evaluator.failed();
    return result != kErrorValue;
}

MathErrorKind GetEvalError(HEQUATION hEquation, char* text, MathErrorRecord* record) {
    Equation* equation = FindEquation(kModule, hEquation, "GetEvalError - null pointer", kBadEquation);
    if (!equation) return MathErrorKind::kNone;
    const MathErrorRecord error = equation->evaluator.error();
    if (record) *record = error;
    if (text) {
        text[0] = '\0';
        // The text is given once for each failed evaluation. A second call gets an empty string,
        // though still the same kind and record. A call with null `text` leaves the flag set for a
        // later one.
        if (std::exchange(equation->error_untold, false)) {
            Reported(kModule, [&] { CopyText(text, kEquationTextSize, MathErrorText(error)); });
        }
    }
    return error.kind;
}

}  // namespace varnholt::worksheet
