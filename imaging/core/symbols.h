// The figures of the built-in markers.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace varnholt::imaging {

// A marker reaches this far from its centre in each direction. Its y points down.
inline constexpr int kSymbolReach = 64;

struct SymbolPoint {
    int8_t x = 0;
    int8_t y = 0;
};

struct SymbolElement {
    // An ellipse has the two corners of its box.
    enum Kind { kPolyline, kPolygon, kHollowEllipse, kFilledEllipse };

    static constexpr size_t kMaxPoints = 17;

    std::span<const SymbolPoint> points() const { return {storage.data(), size}; }

    Kind kind = kPolyline;
    std::array<SymbolPoint, kMaxPoints> storage{};
    size_t size = 0;
};

// A polygon ends with its first point. Empty when there is no figure of that number, counted from 0.
std::span<const SymbolElement> SymbolElements(size_t number);

}  // namespace varnholt::imaging
