#include "worksheet/window/marks.h"

namespace varnholt::worksheet {

bool Marks::Start(CellAddress anchor) {
    Finish();
    if (count_ == kMostMarks) return false;
    anchor_ = anchor;
    continuable_ = true;
    in_progress_ = kWholeSheet;
    Extend(anchor);
    return true;
}

bool Marks::Resume() {
    if (!in_progress_ && continuable_ && count_ > 0) in_progress_ = blocks_[--count_];
    return in_progress_.has_value();
}

void Marks::Extend(CellAddress cell) {
    if (!in_progress_) return;
    if (anchor_.column != kHeading) {
        std::tie(in_progress_->first_column, in_progress_->last_column) =
            std::minmax(anchor_.column, cell.column);
    }
    if (anchor_.row != kHeading) {
        std::tie(in_progress_->first_row, in_progress_->last_row) = std::minmax(anchor_.row, cell.row);
    }
}

void Marks::Finish() {
    if (in_progress_) blocks_[count_++] = *in_progress_;
    in_progress_.reset();
}

void Marks::Clear() {
    count_ = 0;
    in_progress_.reset();
}

}  // namespace varnholt::worksheet
