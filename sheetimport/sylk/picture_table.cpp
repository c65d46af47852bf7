/*
 * Resolves which picture a cell has and looks up its date format. Row and column assignments draw
 * on one counter, so comparing their order shows which came last.
 */
#include "sheetimport/sylk/picture_table.h"

namespace varnholt::sheetimport {

void PictureTable::Add(std::string_view picture) {
    DateFormat format = ParseDateFormat(picture);

    // The texts of this filter have no leading zero in minutes and seconds.
    if (format.time == TimeStyle::kMinutes) format.time = TimeStyle::kBareMinutes;
    if (format.time == TimeStyle::kSeconds) format.time = TimeStyle::kBareSeconds;
    formats_.push_back(format);
}

int32_t PictureTable::TakeNumber(CellAddress cell) {
    // The exchange clears the number, so that it serves one cell only.
    std::optional<int32_t> own = std::exchange(next_cell_, std::nullopt);
    if (!cells_.empty()) {
        // The entry is removed even if the number for the next cell takes precedence over it.
        if (const auto entry = cells_.extract(KeyOf(cell)); entry && !own) own = entry.mapped();
    }
    return own ? *own : InheritedNumber(cell);
}

int32_t PictureTable::InheritedNumber(CellAddress cell) const {
    if (assignments_ == 0) return default_;
    Assignment latest{default_};
    if (const auto row = rows_.find(cell.row); row != rows_.end()) latest = row->second;
    const auto column = columns_.find(cell.column);
    // Orders start at 1 and the default has 0. A row set third loses to a column set fifth.
    if (column != columns_.end() && column->second.order > latest.order) latest = column->second;
    return latest.number;
}

std::optional<DateFormat> PictureTable::Format(int32_t number) const {
    if (number == 0) return DateFormat();
    // A number may name a picture that was never added. std::cmp_greater_equal compares it with
    // the unsigned size without a sign conversion.
    if (number < 0 || std::cmp_greater_equal(number, formats_.size())) return std::nullopt;
    return formats_[number];
}

}  // namespace varnholt::sheetimport
