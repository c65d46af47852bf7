// Runs a compiled formula. No NaN or infinity comes out of it: what would give one is a math error.
#pragma once

#include <array>
#include <limits>

#include "varnholt/worksheet.h"
#include "worksheet/formula/parser.h"
#include "worksheet/formula/random_generator.h"

namespace varnholt::worksheet {

// What an evaluation that failed answers.
inline constexpr double kErrorValue = std::numeric_limits<double>::max();

class Evaluator {
  public:
    // The generator must outlive the evaluator; the formula need not.
    Evaluator(const Formula& formula, RandomGenerator& random);

    size_t variable_count() const { return variable_operands_.size(); }

    // By its place in the formula's variables. It keeps its value until it is set again.
    void SetVariable(size_t variable, double value) { values_[variable_operands_[variable]] = value; }

    // Allocates nothing.
    double Evaluate();

    // Whether the latest evaluation had a math error, and the latest error of any evaluation.
    bool failed() const { return failed_; }
    const MathErrorRecord& error() const { return error_; }

  private:
    // One operation of the code, with the places in values_ of its arguments and its result. An aggregate's
    // arguments are instead a place in range_values_ and a count.
    struct Step {
        ParseOp op;
        uint8_t first;
        uint8_t second;
        uint8_t result;
    };

    double CallFunction(Step step);
    double Aggregate(Step step) const;
    double Fail(Step step, double result);

    std::array<double, 256> values_{};  // The operands, then the result of each step.
    std::vector<Step> steps_;
    std::vector<uint8_t> range_values_;
    std::vector<uint8_t> variable_operands_;
    uint8_t result_ = 0;
    RandomGenerator& random_;
    bool failed_ = false;
    MathErrorRecord error_;
};

}  // namespace varnholt::worksheet
