// The statistics of numbers that are seen one at a time. All are 0 while there are too few numbers.
#pragma once

#include <cmath>
#include <cstdint>

namespace varnholt::worksheet {

class RunningStatistics {
  public:
    // The squares are taken about the running mean: sums of plain squares lose the spread of large values.
    void Add(double value) {
        if (count_ == 0 || value < minimum_) minimum_ = value;
        if (count_ == 0 || value > maximum_) maximum_ = value;
        sum_ += value;
        const double distance = value - running_mean_;
        running_mean_ += distance / static_cast<double>(++count_);
        squares_ += distance * (value - running_mean_);
    }

    int64_t count() const { return count_; }
    double sum() const { return sum_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double Mean() const { return count_ > 0 ? sum_ / static_cast<double>(count_) : 0; }

    // Of a sample.
    double StandardDeviation() const {
        return count_ > 1 ? std::sqrt(squares_ / static_cast<double>(count_ - 1)) : 0;
    }

  private:
    int64_t count_ = 0;
    double sum_ = 0;
    double minimum_ = 0;
    double maximum_ = 0;
    double running_mean_ = 0;
    double squares_ = 0;
};

}  // namespace varnholt::worksheet
