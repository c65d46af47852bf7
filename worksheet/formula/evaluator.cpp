/*
 * Turns postfix code into a flat list of steps once, then runs that list for each evaluation. The
 * constructor plays the stack through with places in values_ instead of numbers, so Evaluate only
 * reads and writes fixed places: the operands first, then one result for each step. Evaluate works
 * out the four binary operators itself and leaves the rest to CallFunction, which hands ranges on
 * to Aggregate. The first result that is NaN, infinite or underflowed ends the run in Fail, which
 * fills the error record.
 */
#include "worksheet/formula/evaluator.h"

#include <cmath>
#include <span>

#include "worksheet/cells/running_statistics.h"
#include "worksheet/formula/math_errors.h"

namespace varnholt::worksheet {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The work of a Bessel function grows with its order.
double Bessel(double (*function)(int, double), double order, double x) {
    // An order from 32768 up or from -32769 down gives NaN, which KindOfMathError then calls a
    // domain error. An order that is NaN fails both comparisons and goes the same way, so the cast
    // to int only sees values it can hold.
    constexpr double kOrderLimit = 1 << 15;
    return order > -kOrderLimit - 1 && order < kOrderLimit ? function(static_cast<int>(order), x)
                                                           : kNotANumber;
}

// Whether a result of zero stands for a number that is too small to hold.
bool HasUnderflowed(ParseOp op, double first, double second) {
    // exp(-1000) is 0 only for lack of range, whereas pow(0, 2) and jn(3, 0) are truly 0 and must
    // pass as results.
    return op == OP_EXP || (op == OP_POW && first != 0) || (op == OP_JN && second != 0);
}

}  // namespace

// The stack of the postfix code is worked off here, once, into places for the values.
Evaluator::Evaluator(const Formula& formula, RandomGenerator& random) : random_(random) {
    std::ranges::copy(formula.operands, values_.begin());
    for (const FormulaVariable& variable : formula.variables) variable_operands_.push_back(variable.operand);

    // For (a+2)*3 the operands a, 2 and 3 have places 0, 1 and 2. The addition becomes a step from
    // 0 and 1 to 3, the multiplication one from 3 and 2 to 4, and result_ is 4.
    std::vector<uint8_t> stack;
    const auto pop = [&] {
        const uint8_t top = stack.back();
        stack.pop_back();
        return top;
    };
    for (const ParseOp op : formula.code) {
        if (IsOperand(op)) {
            stack.push_back(op);
            continue;
        }
        const uint8_t top = pop();
        Step step{op, top, top, static_cast<uint8_t>(formula.operands.size() + steps_.size())};
        if (TakesTwoArguments(op)) step.first = pop();
        if (IsAggregate(op)) {
            // The top of the stack is the place of the count. That is a constant, so its value can
            // be read now, before any variable is set. The places beneath it move to range_values_
            // in their order.
            step.first = range_values_.size();
            step.second = static_cast<uint8_t>(values_[top]);
            range_values_.insert(range_values_.end(), stack.end() - step.second, stack.end());
            stack.erase(stack.end() - step.second, stack.end());
        }
        steps_.push_back(step);
        stack.push_back(step.result);
    }
    result_ = pop();
}

double Evaluator::Evaluate() {
    failed_ = false;
    for (const Step step : steps_) {
        const double first = values_[step.first];
        const double second = values_[step.second];
        double result = 0;
        if (step.op == OP_MULTIPLY) {
            result = first * second;
        } else if (step.op == OP_ADD) {
            result = first + second;
        } else if (step.op == OP_SUBTRACT) {
            result = first - second;
        } else if (step.op == OP_DIVIDE) {
            result = first / second;
        } else {
            result = CallFunction(step);
            if (result == 0 && HasUnderflowed(step.op, values_[step.first], values_[step.second])) {
                return Fail(step, result);
            }
        }
        if (!std::isfinite(result)) return Fail(step, result);
        values_[step.result] = result;
    }
    // A formula without an operation hands a variable on as it was given.
    const double result = values_[result_];
    // Without steps result_ is an operand number below OP_ACOS, which counts as arithmetic: a NaN
    // is reported as an invalid number, an infinity as an overflow.
    return std::isfinite(result) ? result : Fail({ParseOp{result_}, result_, result_, result_}, result);
}

double Evaluator::CallFunction(Step step) {
    // For an aggregate, first and second are not places in values_, so x and y are then
    // meaningless and go unused. The reads stay in bounds because a uint8_t cannot pass 255.
    const double x = values_[step.first];
    const double y = values_[step.second];
    switch (step.op) {
        case OP_ACOS: return std::acos(x);
        case OP_ASIN: return std::asin(x);
        case OP_ATAN: return std::atan(x);
        case OP_CEIL: return std::ceil(x);
        case OP_COS: return std::cos(x);
        case OP_COSH: return std::cosh(x);
        case OP_EXP: return std::exp(x);
        case OP_FABS: return x < 0 ? -x : x;
        case OP_FLOOR: return std::floor(x);
        case OP_LOG: return std::log(x);
        case OP_LOG10: return std::log10(x);
        case OP_SIN: return std::sin(x);
        case OP_SINH: return std::sinh(x);
        case OP_SQRT: return std::sqrt(x);
        case OP_TAN: return std::tan(x);
        case OP_TANH: return std::tanh(x);
        case OP_J0: return j0(x);
        case OP_J1: return j1(x);
        case OP_Y0: return y0(x);
        case OP_Y1: return y1(x);
        case OP_RANDU: return x * random_.Uniform();
        case OP_D2R: return x * kRadiansPerDegree;
        case OP_R2D: return x * kDegreesPerRadian;
        case OP_ATAN2: return std::atan2(x, y);
        case OP_FMOD: return std::fmod(x, y);
        case OP_POW: return std::pow(x, y);
        case OP_MAX: return x > y ? x : y;
        case OP_MIN: return x < y ? x : y;
        case OP_JN: return Bessel(jn, x, y);
        case OP_YN: return Bessel(yn, x, y);
        case OP_RANDN: return x + y * random_.Normal();
        case OP_NEGATE: return -x;
        default: return Aggregate(step);
    }
}

// Kept apart, so that the simple functions do not pay for its frame.
[[gnu::noinline]] double Evaluator::Aggregate(Step step) const {
    RunningStatistics statistics;
    for (const uint8_t place : std::span(range_values_).subspan(step.first, step.second)) {
        statistics.Add(values_[place]);
    }
    switch (step.op) {
        case OP_SUM: return statistics.sum();
        case OP_AVG: return statistics.Mean();
        case OP_STD: return statistics.StandardDeviation();
        case OP_RANGE_MIN: return statistics.minimum();
        default: return statistics.maximum();
    }
}

double Evaluator::Fail(Step step, double result) {
    // A range is known by its last value and the count of its values, the two on top of its stack.
    const bool aggregate = IsAggregate(step.op);
    const double first = values_[aggregate ? range_values_[step.first + step.second - 1] : step.first];
    const double second = aggregate ? step.second : TakesTwoArguments(step.op) ? values_[step.second] : 0;
    const MathErrorKind kind = KindOfMathError(step.op, first, second, result);
    // The record keeps the real result of a function, such as minus infinity for log(0), but holds
    // kErrorValue for an arithmetic error such as 1/0. The caller of Evaluate gets kErrorValue in
    // both cases.
    error_ = {kind, step.op, first, second, IsArithmeticError(kind) ? kErrorValue : result};
    failed_ = true;
    return kErrorValue;
}

}  // namespace varnholt::worksheet
