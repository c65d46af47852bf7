#include "imaging/core/symbols.h"

#include <algorithm>

#include "varnholt/imaging.h"

namespace varnholt::imaging {
namespace {

using Points = std::initializer_list<SymbolPoint>;

constexpr SymbolElement Element(SymbolElement::Kind kind, Points points) {
    SymbolElement element{.kind = kind, .size = points.size()};
    std::ranges::copy(points, element.storage.begin());
    if (kind == SymbolElement::kPolygon) element.storage[element.size++] = *points.begin();
    return element;
}

constexpr SymbolElement Line(Points points) { return Element(SymbolElement::kPolyline, points); }
constexpr SymbolElement Filled(Points points) { return Element(SymbolElement::kPolygon, points); }

struct Symbol {
    constexpr Symbol(std::initializer_list<SymbolElement> parts) : size(parts.size()) {
        std::ranges::copy(parts, elements.begin());
    }

    std::array<SymbolElement, 4> elements{};
    size_t size;
};

// A bold or heavy outline is one polygon, which runs round the outside and then round the hole.
// clang-format off
constexpr auto kRing = Element(SymbolElement::kHollowEllipse, {{-64, -64}, {64, 64}});
constexpr auto kDisc = Element(SymbolElement::kFilledEllipse, {{-64, -64}, {64, 64}});
constexpr auto kUpright = Line({{0, -64}, {0, 64}});
constexpr auto kLevel = Line({{-64, 0}, {64, 0}});
constexpr auto kFalling = Line({{-64, -64}, {64, 64}});
constexpr auto kRising = Line({{64, -64}, {-64, 64}});
constexpr auto kBoldFalling = Filled({{-64, -58}, {-58, -64}, {64, 58}, {58, 64}});
constexpr auto kBoldRising = Filled({{64, -58}, {58, -64}, {-64, 58}, {-58, 64}});
constexpr auto kBoldPlus = Filled({{-6, -64}, {6, -64}, {6, -6}, {64, -6}, {64, 6}, {6, 6}, {6, 64},
    {-6, 64}, {-6, 6}, {-64, 6}, {-64, -6}, {-6, -6}});
constexpr auto kSquare = Line({{-64, -64}, {64, -64}, {64, 64}, {-64, 64}, {-64, -64}});
constexpr auto kBoldSquare = Filled({{-64, -64}, {64, -64}, {64, 64}, {-64, 64}, {-64, -64}, {-56, -56},
    {-56, 56}, {56, 56}, {56, -56}, {-56, -56}});

constexpr Symbol kSymbols[] = {
    // -1: plus
    {kUpright, kLevel},
    // -2: bold plus
    {kBoldPlus},
    // -3: heavy plus
    {Filled({{-16, -64}, {16, -64}, {16, -16}, {64, -16}, {64, 16}, {16, 16}, {16, 64}, {-16, 64},
        {-16, 16}, {-64, 16}, {-64, -16}, {-16, -16}})},
    // -4: diamond
    {Line({{0, -64}, {64, 0}, {0, 64}, {-64, 0}, {0, -64}})},
    // -5: bold diamond
    {Filled({{0, -64}, {64, 0}, {0, 64}, {-64, 0}, {0, -64}, {0, -52}, {-52, 0}, {0, 52}, {52, 0},
        {0, -52}})},
    // -6: heavy diamond
    {Filled({{0, -64}, {64, 0}, {0, 64}, {-64, 0}, {0, -64}, {0, -32}, {-32, 0}, {0, 32}, {32, 0},
        {0, -32}})},
    // -7: solid diamond
    {Filled({{0, -64}, {64, 0}, {0, 64}, {-64, 0}})},
    // -8: square
    {kSquare},
    // -9: bold square
    {kBoldSquare},
    // -10: heavy square
    {Filled({{-64, -64}, {64, -64}, {64, 64}, {-64, 64}, {-64, -64}, {-32, -32}, {-32, 32}, {32, 32},
        {32, -32}, {-32, -32}})},
    // -11: solid square
    {Filled({{-64, -64}, {64, -64}, {64, 64}, {-64, 64}})},
    // -12: circle
    {kRing},
    // -13: solid circle
    {kDisc},
    // -14: triangle
    {Line({{0, -55}, {63, 55}, {-63, 55}, {0, -55}})},
    // -15: bold triangle
    {Filled({{0, -55}, {64, 55}, {-64, 55}, {0, -55}, {0, -41}, {-50, 47}, {50, 47}, {0, -41}})},
    // -16: solid triangle
    {Filled({{0, -55}, {63, 55}, {-63, 55}, {0, -55}})},
    // -17: small triangle, around its centre of gravity
    {Line({{0, -64}, {55, 32}, {-55, 32}, {0, -64}})},
    // -18: heavy small triangle
    {Filled({{0, -64}, {55, 32}, {-55, 32}, {0, -64}, {0, -32}, {-27, 16}, {27, 16}, {0, -32}})},
    // -19: solid small triangle
    {Filled({{0, -64}, {55, 32}, {-55, 32}})},
    // -20: triangle pointing down
    {Line({{-64, -55}, {64, -55}, {0, 55}, {-64, -55}})},
    // -21: bold triangle pointing down
    {Filled({{0, 55}, {64, -55}, {-64, -55}, {0, 55}, {0, 41}, {-50, -47}, {50, -47}, {0, 41}})},
    // -22: solid triangle pointing down
    {Filled({{-64, -55}, {64, -55}, {0, 55}, {-64, -55}})},
    // -23: triangle pointing right
    {Line({{-55, -64}, {-55, 64}, {55, 0}, {-55, -64}})},
    // -24: bold triangle pointing right
    {Filled({{55, 0}, {-55, 64}, {-55, -64}, {55, 0}, {41, 0}, {-47, -50}, {-47, 50}, {41, 0}})},
    // -25: solid triangle pointing right
    {Filled({{-55, -64}, {-55, 64}, {55, 0}, {-55, -64}})},
    // -26: triangle pointing left
    {Line({{-55, 0}, {55, 64}, {55, -64}, {-55, 0}})},
    // -27: bold triangle pointing left
    {Filled({{-55, 0}, {55, 64}, {55, -64}, {-55, 0}, {-41, 0}, {47, -50}, {47, 50}, {-41, 0}})},
    // -28: solid triangle pointing left
    {Filled({{-55, 0}, {55, 64}, {55, -64}, {-55, 0}})},
    // -29: cross
    {kFalling, kRising},
    // -30: bold cross
    {kBoldFalling, kBoldRising},
    // -31: heavy cross
    {Filled({{-64, -44}, {-44, -64}, {64, 44}, {44, 64}}), Filled({{-44, 64}, {-64, 44}, {44, -64},
        {64, -44}})},
    // -32: five-pointed star
    {Line({{0, -64}, {14, -21}, {61, -21}, {23, 7}, {38, 51}, {0, 24}, {-38, 51}, {-23, 7}, {-61, -21},
        {-14, -21}, {0, -64}})},
    // -33: pentagram
    {Line({{0, -64}, {38, 51}, {-61, -21}, {61, -21}, {-38, 51}, {0, -64}})},
    // -34: solid five-pointed star
    {Filled({{0, -64}, {14, -21}, {61, -21}, {23, 7}, {38, 51}, {0, 24}, {-38, 51}, {-23, 7}, {-61, -21},
        {-14, -21}})},
    // -35: six-pointed star
    {Line({{0, -64}, {18, -32}, {54, -32}, {36, 0}, {54, 32}, {18, 32}, {0, 64}, {-18, 32}, {-54, 32},
        {-36, 0}, {-54, -32}, {-18, -32}, {0, -64}})},
    // -36: solid six-pointed star
    {Filled({{0, -64}, {18, -32}, {54, -32}, {36, 0}, {54, 32}, {18, 32}, {0, 64}, {-18, 32}, {-54, 32},
        {-36, 0}, {-54, -32}, {-18, -32}})},
    // -37: hexagram
    {Line({{0, -64}, {55, 32}, {-55, 32}, {0, -64}}), Line({{0, 64}, {55, -32}, {-55, -32}, {0, 64}})},
    // -38: eight-pointed star
    {Line({{0, -64}, {0, -19}, {45, -45}, {19, 0}, {64, 0}, {19, 0}, {45, 45}, {0, 19}, {0, 64}, {0, 19},
        {-45, 45}, {-19, 0}, {-64, 0}, {-19, 0}, {-45, -45}, {0, -19}})},
    // -39: solid eight-pointed star
    {Filled({{0, -64}, {0, -19}, {45, -45}, {19, 0}, {64, 0}, {19, 0}, {45, 45}, {0, 19}, {0, 64}, {0, 19},
        {-45, 45}, {-19, 0}, {-64, 0}, {-19, 0}, {-45, -45}, {0, -19}})},
    // -40: asterisk
    {kUpright, kLevel, kFalling, kRising},
    // -41: square with a plus
    {kSquare, kUpright, kLevel},
    // -42: bold square with a plus
    {kBoldPlus, Filled({{-64, -64}, {64, -64}, {64, 64}, {-64, 64}, {-64, -64}, {-48, -48}, {-48, 48},
        {48, 48}, {48, -48}, {-48, -48}})},
    // -43: square with a cross
    {kSquare, kFalling, kRising},
    // -44: bold square with a cross
    {kBoldFalling, kBoldRising, kBoldSquare},
    // -45: circle with a plus
    {kRing, kUpright, kLevel},
};
// clang-format on
static_assert(std::size(kSymbols) == kBuiltInSymbols);

}  // namespace

std::span<const SymbolElement> SymbolElements(size_t number) {
    if (number >= std::size(kSymbols)) return {};
    return {kSymbols[number].elements.data(), kSymbols[number].size};
}

}  // namespace varnholt::imaging
