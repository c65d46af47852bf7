/*
 * Turns the text of a formula into postfix code in a single pass, without a syntax tree.
 * Expression, Term and Factor call one another by precedence, and an operation is emitted after
 * its arguments, as the evaluator's stack needs it. Operands are numbered as they appear, and that
 * number is itself the code that pushes them. position_ is both the reading place and the place of
 * the mark in an error message, so it is put back before Fail where the fault lies earlier. A
 * fault ends the parse with a ParseError.
 */
#include "worksheet/formula/parser.h"

#include <algorithm>
#include <optional>

#include "runtime/numbers.h"
#include "varnholt/base.h"
#include "worksheet/cells/column_names.h"

namespace varnholt::worksheet {
namespace {

constexpr size_t kLongestFormula = 252;  // This also bounds the recursion.
constexpr size_t kMostCodeBytes = 75;
// An operand's number is its code, so this must not exceed OP_ACOS, which is 64.
constexpr size_t kMostOperands = 32;
constexpr size_t kMostVariables = 26;
constexpr int kLargestExponent = 298;

bool IsNameCharacter(int c) { return IsLetter(c) || IsDigit(c); }

std::string_view LeadingRun(std::string_view text, bool (*belongs)(int)) {
    return {text.begin(), std::ranges::find_if_not(text, belongs)};
}

std::string Marked(std::string_view text, size_t position) {
    return std::string(text).insert(position, " ? ");
}

int FindVariable(const Formula& formula, std::string_view name) {
    const auto found = std::ranges::find(formula.variables, ToLower(name), &FormulaVariable::name);
    return found == formula.variables.end() ? -1 : static_cast<int>(found - formula.variables.begin());
}

std::optional<ParseOp> FindOperation(std::string_view name, ParseOp first, ParseOp last) {
    for (uint8_t code = first; code <= last; ++code) {
        if (OperationName(ParseOp{code}) == name) return ParseOp{code};
    }
    return std::nullopt;
}

// A recursive descent that emits the code as it goes.
class Parser {
  public:
    // With a destination it parses an equation over the formula's variables, without one a formula over
    // columns.
    Parser(std::string_view text, Formula formula, std::optional<int> destination)
        : text_(ToLower(text)), formula_(std::move(formula)), destination_(destination) {}

    Formula Parse() && {
        if (text_.size() > kLongestFormula) {
            // The text is cut so that the mark stands at its end, right after the last character
            // allowed.
            text_.resize(position_ = kLongestFormula);
            Fail(IDS_TOO_COMPLEX);
        }
        const size_t equals = text_.find('=');
        position_ = equals == std::string::npos ? 0 : equals + 1;
        // Blanks are removed only from position_ on, so position_ stays valid. The rest becomes
        // one run: "1 2" is read as 12, and error messages show the expression without its blanks.
        text_.erase(std::remove_if(text_.begin() + position_, text_.end(), IsSpace), text_.end());
        if (Rest().empty()) Fail(IDS_MISSING_EQUATION);
        Expression();
        if (!Rest().empty()) Fail(IDS_ILLEGAL_EXPRESSION);
        return std::move(formula_);
    }

  private:
    void Expression() {
        Term();
        while (const auto op = TakeOperator("+", OP_ADD, "-", OP_SUBTRACT)) {
            Term();
            // Emitting inside the loop groups from the left: 8-3-2 becomes 8 3 - 2 - and gives 3,
            // not 7.
            Emit(*op);
        }
    }

    void Term() {
        Factor();
        while (const auto op = TakeOperator("*", OP_MULTIPLY, "/", OP_DIVIDE)) {
            Factor();
            Emit(*op);
        }
    }

    void Factor() {
        if (IsDigit(Next()) || Next() == '.') {
            Number();
        } else if (Take("-")) {
            // The sign takes a single factor, so -a*b negates a before it multiplies.
            Factor();
            Emit(OP_NEGATE);
        } else if (Take("(")) {
            Expression();
            Close();
        } else if (!Call()) {
            Variable();
        }
    }

    void Number() {
        const size_t start = position_;
        TakeRun(IsDigit);
        if (Take(".")) TakeRun(IsDigit);
        bool valid = Since(start) != ".";
        if (Take("e")) {
            if (!Take("+")) Take("-");
            // Only the digits are compared, not the sign, so 1e-299 is refused as well as 1e299.
            if (TextToLong(TakeRun(IsDigit)) > kLargestExponent) valid = false;
        }
        const double value = TextToDouble(Since(start));
        // The largest double is also kErrorValue, the answer of a failed evaluation, so it cannot
        // be a constant.
        if (!valid || value == std::numeric_limits<double>::max()) {
            position_ = start;
            Fail(IDS_INVALID_NUMBER);
        }
        PushOperand(value);
    }

    // False, with nothing taken, unless a function's name and its parenthesis come next.
    bool Call() {
        const size_t start = position_;
        const std::string_view name = TakeRun(IsNameCharacter);
        // A name that Arguments does not know is given back whole, so that Variable can try it as
        // a variable or report it. This works because Arguments returns false before it has
        // emitted anything.
        if (Take("(") && Arguments(name)) return true;
        position_ = start;
        return false;
    }

    bool Arguments(std::string_view name) {
        const auto function = FindOperation(name, OP_ACOS, OP_RANDN);
        const auto aggregate = destination_ ? std::nullopt : FindOperation(name, OP_SUM, OP_RANGE_MAX);
        // max and min exist in both forms: max(a..c) is a range, max(a,b) a function of two
        // arguments. sum, avg and std have only the range form, and an equation has no ranges at
        // all.
        if (aggregate && (!function || IsRangeNext())) {
            Range();
            Close();
            Emit(*aggregate);
        } else if (function) {
            Expression();
            if (TakesTwoArguments(*function)) {
                if (!Take(",")) Fail(IDS_MISSING_ARGUMENT);
                Expression();
            }
            Close();
            Emit(*function);
        } else if (!destination_ && name == "row") {
            Close();
            PushColumn(FormulaVariable::kRowNumber);
        } else {
            return false;
        }
        return true;
    }

    bool IsRangeNext() const {
        const size_t letters = LeadingRun(Rest(), IsLetter).size();
        return (letters == 1 || letters == 2) && Rest().substr(letters).starts_with("..");
    }

    void Range() {
        const int32_t from = RangeBound();
        // The dots are taken one by one, so that for sum(a.c) the mark stands after the first.
        for (int dots = 0; dots < 2; ++dots) {
            if (!Take(".")) Fail(IDS_BAD_INTERVAL);
        }
        const int32_t to = RangeBound();
        // sum(b..d) pushes three columns and then the constant 3, and sum(d..b) does the same. A
        // range that needs more variables than a formula may have stops in this loop with
        // IDS_TOO_COMPLEX.
        for (int32_t column = std::min(from, to); column <= std::max(from, to); ++column) PushColumn(column);
        PushOperand(std::abs(to - from) + 1);
    }

    int32_t RangeBound() {
        const std::optional<int32_t> column = LeadingColumn(Rest());
        if (!column) Fail(IDS_INVALID_COLUMN);
        TakeRun(IsLetter);
        return *column;
    }

    void Variable() {
        if (!IsLetter(Next())) Fail(IDS_NAME_EXPECTED);
        const std::string_view name = LeadingRun(Rest(), IsNameCharacter);
        if (const int known = FindVariable(formula_, name); known >= 0) {
            // Without a destination this is false, as an empty optional equals no int. The test of
            // destination_ further down asks only whether a value is present, so destination 0
            // counts as one.
            if (known == destination_) Fail(IDS_ILLEGAL_EXPRESSION);
            Emit(ParseOp{formula_.variables[known].operand});
        } else {
            if (destination_) Fail(IDS_UNDEFINED_VARIABLE);
            const std::optional<int32_t> column = LeadingColumn(name);
            if (!column) Fail(IDS_INVALID_NAME);
            PushNewVariable(*column, name);
        }
        position_ += name.size();
    }

    void PushColumn(int32_t column) {
        const auto known = std::ranges::find(formula_.variables, column, &FormulaVariable::column);
        if (known == formula_.variables.end()) return PushNewVariable(column, {});
        Emit(ParseOp{known->operand});
    }

    void PushNewVariable(int32_t column, std::string_view name) {
        if (formula_.variables.size() == kMostVariables) Fail(IDS_TOO_COMPLEX);
        // PushOperand also emits the code that pushes the variable, so its first use needs no Emit
        // of its own.
        formula_.variables.push_back({column, PushOperand(0), std::string(name)});
    }

    uint8_t PushOperand(double value) {
        if (formula_.operands.size() == kMostOperands) Fail(IDS_TOO_COMPLEX);
        const auto operand = static_cast<uint8_t>(formula_.operands.size());
        Emit(ParseOp{operand});
        formula_.operands.push_back(value);
        return operand;
    }

    void Emit(ParseOp op) {
        if (formula_.code.size() == kMostCodeBytes) Fail(IDS_TOO_COMPLEX);
        formula_.code.push_back(op);
    }

    void Close() {
        if (!Take(")")) Fail(IDS_CLOSE_PAREN_EXPECTED);
    }

    std::optional<ParseOp> TakeOperator(const char* sign, ParseOp op, const char* other_sign,
                                        ParseOp other_op) {
        if (Take(sign)) return op;
        return Take(other_sign) ? std::optional(other_op) : std::nullopt;
    }

    bool Take(std::string_view expected) {
        if (!Rest().starts_with(expected)) return false;
        position_ += expected.size();
        return true;
    }

    std::string_view TakeRun(bool (*belongs)(int)) {
        const std::string_view run = LeadingRun(Rest(), belongs);
        position_ += run.size();
        return run;
    }

    // At the end of the text this is the terminating zero, which std::string allows to be read, so
    // Factor needs no test for the end.
    char Next() const { return text_[position_]; }
    std::string_view Rest() const { return std::string_view(text_).substr(position_); }
    std::string_view Since(size_t start) const {
        return std::string_view(text_).substr(start, position_ - start);
    }

    [[noreturn]] void Fail(uint16_t string_id) const {
        throw ParseError(string_id, Marked(text_, position_));
    }

    std::string text_;
    size_t position_ = 0;
    Formula formula_;
    std::optional<int> destination_;
};

// The message for a name that cannot join the list, or null.
const char* FaultOfName(const Formula& listed, std::string_view name) {
    if (name.empty() || !IsLetter(name[0])) return "Variable name must have leading alpha.\r\n%s";
    if (!std::ranges::all_of(name, IsNameCharacter)) return "Invalid character in variable name.\r\n%s";
    return FindVariable(listed, name) >= 0 ? "Duplicate variable name.\r\n%s" : nullptr;
}

}  // namespace

Formula ParseFormula(std::string_view text) { return Parser(text, {}, std::nullopt).Parse(); }

Formula ParseVariableNames(std::string_view names) {
    Formula listed;
    size_t position = 0;
    // The body runs at least once, so an empty list is refused for its empty name.
    do {
        position = std::min(names.find_first_not_of(' ', position), names.size());
        const std::string_view name = names.substr(position, names.find(' ', position) - position);
        if (const char* fault = FaultOfName(listed, name))
            throw ParseError(0, Marked(names, position), fault);
        if (listed.variables.size() == kMostVariables)
            throw ParseError(IDS_TOO_COMPLEX, Marked(names, position));
        // At most 26 names leave at least 6 of the 32 operands for the constants of an equation.
        listed.variables.push_back(
            {.operand = static_cast<uint8_t>(listed.operands.size()), .name = ToLower(name)});
        listed.operands.push_back(0);
        position += name.size();
    } while (position < names.size());
    return listed;
}

int FindDestination(const Formula& names, std::string_view text) {
    // Without this test the first word of "x + 1" would be taken for a destination.
    if (text.find('=') == std::string_view::npos) return -1;
    return FindVariable(names, LeadingRun(TrimLeft(text), [](int c) { return c != '=' && !IsSpace(c); }));
}

// The code goes into this function's own copy of the names, so one list can serve many equations.
Formula ParseEquation(Formula names, int destination, std::string_view text) {
    return Parser(text, std::move(names), destination).Parse();
}

}  // namespace varnholt::worksheet
