/*
 * Splits a curve of degree two or three into halves, recursively, and keeps the end points.
 */
#include "fonts/engines/flattening.h"

#include <array>

namespace varnholt::fonts {
namespace {

constexpr size_t kHighestDegree = 3;

POINTFX Midpoint(POINTFX a, POINTFX b) {
    // The sum of two 32-bit values may need 33 bits. The shift rounds down: -3 becomes -2.
    return {static_cast<FIXED>((int64_t{a.x} + b.x) >> 1), static_cast<FIXED>((int64_t{a.y} + b.y) >> 1)};
}

}  // namespace

void Flatten(std::vector<POINTFX>& points, std::span<const POINTFX> rest, int depth) {
    const size_t degree = rest.size();
    if (depth == 0 || degree == 1) return points.push_back(rest.back());

    // De Casteljau's construction: each round gives the first half a point, and leaves one of the second.
    std::array<POINTFX, kHighestDegree> first_half;
    std::array<POINTFX, kHighestDegree + 1> second_half = {points.back()};
    std::ranges::copy(rest, second_half.begin() + 1);
    for (size_t round = 0; round < degree; ++round) {
        for (size_t i = 0; i < degree - round; ++i)
            second_half[i] = Midpoint(second_half[i], second_half[i + 1]);
        first_half[round] = second_half[0];
    }
    // The first half must go first: the last point it appends is where the second half starts. A
    // depth of 2 appends 4 points.
    Flatten(points, std::span(first_half).first(degree), depth - 1);
    Flatten(points, std::span(second_half).subspan(1, degree), depth - 1);
}

}  // namespace varnholt::fonts
