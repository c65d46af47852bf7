// The marked blocks of a window: up to twenty, and one in progress that is still being stretched.
#pragma once

#include <span>

#include "worksheet/window/grid_view.h"

namespace varnholt::worksheet {

class Marks {
  public:
    static constexpr size_t kMostMarks = 20;

    // Without the mark in progress.
    std::span<const MarkRect> blocks() const { return {blocks_.data(), count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    const std::optional<MarkRect>& in_progress() const { return in_progress_; }
    CellAddress anchor() const { return anchor_; }

    // Whether the latest mark may be taken back and stretched again.
    bool continuable() const { return continuable_; }
    void EndContinuation() { continuable_ = false; }

    // Begins a mark, unless there is no room for it. An anchor in the headings marks whole rows or columns.
    bool Start(CellAddress anchor);

    // Sees that a mark is in progress, by taking the latest back if it may be. Answers whether one is.
    bool Resume();

    // Stretches the mark in progress from its anchor to a cell. Whole rows and columns stay whole.
    void Extend(CellAddress cell);

    // Adds the mark in progress, if there is one, to the marks.
    void Finish();

    // Removes the mark in progress too.
    void Clear();

  private:
    std::array<MarkRect, kMostMarks> blocks_;
    size_t count_ = 0;
    std::optional<MarkRect> in_progress_;
    CellAddress anchor_;
    bool continuable_ = false;
};

}  // namespace varnholt::worksheet
