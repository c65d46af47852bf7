/*
 * Checks formulas from text to result: the code they compile to, the values they compute, and the
 * errors of parsing and of arithmetic. Evaluated parses a text, gives its variables the values of
 * one sample row and runs it with a new random generator, so that a case cannot influence the
 * next. ErrorOf turns a thrown ParseError into a value that the tables can compare.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "worksheet/formula/evaluator.h"

namespace varnholt::worksheet {
namespace {

using testing::ElementsAre;
using enum MathErrorKind;

struct Outcome {
    double value;
    MathErrorRecord error;
};

// In row 10, where A is 2, B is -3, C is 7 and all other cells are 0.
Outcome Evaluated(std::string_view text) {
    const Formula formula = ParseFormula(text);
    RandomGenerator random;
    Evaluator evaluator(formula, random);
    for (size_t i = 0; i < formula.variables.size(); ++i) {
        const int32_t column = formula.variables[i].column;
        // Column -1 stands for the row number, so the index is shifted by one: row() gives 10, a
        // gives 2, and iv, far to the right, gives 0.
        evaluator.SetVariable(i, column < 3 ? std::array{10, 2, -3, 7}[column + 1] : 0);
    }
    const double value = evaluator.Evaluate();
    return {value, evaluator.error()};
}

// Without an exception it returns id 0, so a text that parses unexpectedly shows up as a mismatch.
// Exceptions of other types pass through and fail the test.
template <typename Parse>
ParseError ErrorOf(Parse parse) {
    try {
        parse();
    } catch (const ParseError& error) {
        return error;
    }
    return {0, "no error"};
}

std::string Repeated(std::string_view text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

// Operands are numbered from 0 and come before their operator: in -a*-b, 101 negates a and b
// separately before 104 multiplies. A range puts one more operand after its cells, which is why
// the 3 in the division is operand 4 and not 3.
TEST(Formula, CompilesToPostfixCode) {
    EXPECT_THAT(ParseFormula("c=-a*-b").code, ElementsAre(0, 101, 1, 101, 104));
    EXPECT_THAT(ParseFormula("c = sum(c..a) / 3").code, ElementsAre(0, 1, 2, 3, 95, 4, 105));
    EXPECT_THAT(ParseFormula("c = max(a, b) + max(a..b)").code, ElementsAre(0, 1, 90, 0, 1, 2, 99, 102));
    // A name finds only a variable that was named before.
    EXPECT_EQ(ParseFormula("c = sum(a..b) + a + A + a1").variables.size(), 4);
}

// Some cases pin down edges: 1e reads as 1, jn cuts its order 2.9 to 2, a range may run backwards,
// and std divides by n - 1, so 2, -3 and 7 give sqrt(50 / 2) = 5 while a single cell gives 0. The
// results of randu and randn hold only for a generator that has not drawn yet.
TEST(Formula, ComputesEveryOperation) {
    const std::pair<std::string, double> cases[] = {
        {"D = A + B * C", -19},
        {"a - b - c", -2},
        {"d = 12 / a / b", -2},
        {"d = --(a + b) * 1.5e1 + .5 + 1e", -13.5},
        {"d = a1 + row() + iv", 12},
        {"d = acos(0.5) + asin(0.5)", M_PI / 2},
        {"d = r2d(atan(1)) + r2d(atan2(1, 0))", 135},
        {"d = sin (d2r(30)) + cos(0) + tan(d2r(45))", 2.5},
        {"d = cosh(a) - sinh(a) + tanh(a)", std::exp(-2) + std::tanh(2)},
        {"d = ceil(1.2) * 10 + floor(-1.2) + fabs(b)", 21},
        {"d = log(exp(a)) + log10(1000) + sqrt(16)", 9},
        {"d = fmod(c, a) + pow(b, a) + pow(0, a)", 10},
        {"d = max(a, b) * 10 + min(a, b)", 17},
        {"d = j0(1) + 2 * j1(1) + 4 * y0(1) + 8 * y1(1)", j0(1) + 2 * j1(1) + 4 * y0(1) + 8 * y1(1)},
        {"d = jn(2.9, a) - yn(3, a)", jn(2, 2) - yn(3, 2)},
        {"d = sum(a..c) * 10 + avg(a..c)", 62},
        {"d = std(a..c) + std(a..a)", 5},
        {"d = min(c..a) * max(a..z)", -21},
        {"d = randu(32768)", 26500 + (6334 + (18467 + 41 / 32768.0) / 32768) / 32768},
        {"d = randn(1, 32767)", 1 + 212347 - 6 * 32767},
        {"d = " + Repeated("a+(", 37) + "a" + Repeated(")", 37), 76},
    };
    for (const auto& [text, value] : cases) EXPECT_NEAR(Evaluated(text).value, value, 1e-9) << text;
}

// The operation that failed first is the one named. The arctangent of infinity would be finite
// again, so atan(a / 0) must report the division. In the r2d case the product 1e307 still fits,
// and only the conversion to degrees overflows.
TEST(Formula, TurnsWhatIsNotANumberIntoAMathError) {
    const struct {
        const char* text;
        MathErrorKind kind;
        std::string_view name;
    } cases[] = {
        {"atan(a / 0)", kDivideByZero, "Divide"},
        {"0 / 0", kInvalidNumber, "Divide"},
        {"1e200 * 1e200", kOverflow, "Multiply"},
        {"r2d(1e298 * 1e9)", kOverflow, "r2d"},
        {"sqrt(b)", kDomain, "sqrt"},
        {"fmod(a, 0)", kDomain, "fmod"},
        {"y0(b)", kDomain, "y0"},
        {"jn(1e9, a)", kDomain, "jn"},
        {"log(0)", kSingularity, "log"},
        {"pow(0, b)", kSingularity, "pow"},
        {"yn(1, 0)", kSingularity, "yn"},
        {"exp(1000)", kOverflowRange, "exp"},
        {"exp(-1000)", kUnderflowRange, "exp"},
        {"pow(10, -400)", kUnderflowRange, "pow"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Evaluated(c.text);
        EXPECT_EQ(outcome.value, kErrorValue) << c.text;
        EXPECT_EQ(MathErrorKind{outcome.error.kind}, c.kind) << c.text;
        EXPECT_EQ(OperationName(static_cast<ParseOp>(outcome.error.operation)), c.name);
    }
}

// The mark goes where parsing stopped. What was read before it comes back in lower case and
// without the blanks after the equals sign, and the rest follows unchanged. 1e-299 is refused
// although a double could hold it.
TEST(Formula, MarksWhereItGoesWrong) {
    const struct {
        const char* text;
        uint16_t id;
        const char* marked;
    } cases[] = {
        {"c =  ", IDS_MISSING_EQUATION, "c = ? "},
        {"C = A )", IDS_ILLEGAL_EXPRESSION, "c =a ? )"},
        {"c = 1d2", IDS_ILLEGAL_EXPRESSION, "c =1 ? d2"},
        {"c = (a", IDS_CLOSE_PAREN_EXPECTED, "c =(a ? "},
        {"c = row(1)", IDS_CLOSE_PAREN_EXPECTED, "c =row( ? 1)"},
        {"c = pow(a)", IDS_MISSING_ARGUMENT, "c =pow(a ? )"},
        {"c = sum(a)", IDS_BAD_INTERVAL, "c =sum(a ? )"},
        {"c = sum(a.b)", IDS_BAD_INTERVAL, "c =sum(a. ? b)"},
        {"c = sum(a..iw)", IDS_INVALID_COLUMN, "c =sum(a.. ? iw)"},
        {"c = 1e-299", IDS_INVALID_NUMBER, "c = ? 1e-299"},
        {"c = 99999999999e298", IDS_INVALID_NUMBER, "c = ? 99999999999e298"},
        {"c = .e5", IDS_INVALID_NUMBER, "c = ? .e5"},
        {"c = +a", IDS_NAME_EXPECTED, "c = ? +a"},
        {"c = sine(a)", IDS_INVALID_NAME, "c = ? sine(a)"},
    };
    for (const auto& c : cases) {
        const ParseError error = ErrorOf([&] { ParseFormula(c.text); });
        EXPECT_EQ(error.string_id, c.id) << c.text;
        EXPECT_EQ(error.marked_text, c.marked);
    }
}

// A pair holds the largest text that passes and one that exceeds the same limit. For example, 74
// signs and their operand make 75 codes, and one more is too many. The 100,000 parentheses must
// end in an error too, not in an exhausted stack.
TEST(Formula, RefusesWhatIsJustBeyondItsLimits) {
    const std::pair<std::string, std::string> largest_and_beyond[] = {
        {Repeated("-", 74) + "a", Repeated("-", 75) + "a"},
        {Repeated("1+", 31) + "1", Repeated("1+", 32) + "1"},
        {"sum(a..z)", "sum(a..aa)"},
        {Repeated(" ", 251) + "1", Repeated(" ", 252) + "1"},
        {Repeated("(", 125) + "1" + Repeated(")", 125), Repeated("(", 100'000)},
    };
    for (const auto& texts : largest_and_beyond) {
        EXPECT_NO_THROW(ParseFormula(texts.first)) << texts.first;
        EXPECT_EQ(ErrorOf([&] { ParseFormula(texts.second); }).string_id, IDS_TOO_COMPLEX) << texts.first;
    }
}

}  // namespace
}  // namespace varnholt::worksheet
