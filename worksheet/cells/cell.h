// The contents of one cell.
#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include "varnholt/worksheet.h"

namespace varnholt::worksheet {

// A cell does not own its text. One that was read from a column is good until that column changes.
struct Cell {
    CellKind kind = CellKind::kEmpty;
    float number = 0;
    std::string_view text;

    static constexpr Cell Number(float number) { return {CellKind::kNumber, number, {}}; }
    static constexpr Cell Text(std::string_view text) { return {CellKind::kText, 0, text}; }

    constexpr bool IsNumber() const { return kind == CellKind::kNumber; }
    constexpr bool IsText() const { return kind == CellKind::kText; }
    constexpr bool IsEmpty() const { return kind == CellKind::kEmpty; }

    bool operator==(const Cell&) const = default;
};

// Whether a number rounds to a float that is not infinite. Halfway between the largest float and the next
// power of two, it rounds to the even one, which is beyond. False for NaN too.
inline bool FitsInCell(double value) {
    constexpr double kHalfwayBeyond = 0x1.ffffffp127;
    return std::fabs(value) < kHalfwayBeyond;
}

// What stands in for a number that does not fit.
inline constexpr Cell kOverflowCell = Cell::Text("OVERFLOW");

}  // namespace varnholt::worksheet
