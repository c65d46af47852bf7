// The handles and small records that the platform layer and the libraries pass around.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform {

// Handles are 16-bit keys of tables. The value 0, as in `HWND{}`, is no object.
enum HMODULE : uint16_t {};
enum HTASK : uint16_t {};
enum HGLOBAL : uint16_t {};
enum HWND : uint16_t {};
enum HMENU : uint16_t {};
enum HACCEL : uint16_t {};
enum HCURSOR : uint16_t {};
enum HDC : uint16_t {};
enum HGDIOBJ : uint16_t {};

using HINSTANCE = HMODULE;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;

// A truth value where its width is part of an interface.
using BOOL = int16_t;

// The size of a record's path field: any path fits, with its terminator.
inline constexpr size_t kMaxPath = 4096;

// The value of type To that is nearest to an integer.
template <typename To, typename From>
constexpr To Saturate(From value) {
    if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
    if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}

// a * b / c, rounded half away from zero and saturated; a division by zero gives -32768.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return -32768;
    const int64_t product = int64_t{a} * b;
    const int64_t half = (c < 0 ? -int64_t{c} : c) / 2;
    return Saturate<int>((product < 0 ? product - half : product + half) / c);
}

// Coordinates are 16 bits wide; the constructors saturate.
struct POINT {
    int16_t x = 0;
    int16_t y = 0;

    constexpr POINT() = default;
    constexpr POINT(int at_x, int at_y) : x(Saturate<int16_t>(at_x)), y(Saturate<int16_t>(at_y)) {}
    bool operator==(const POINT&) const = default;
};
static_assert(sizeof(POINT) == 4);

struct SIZE {
    int cx = 0;
    int cy = 0;

    bool operator==(const SIZE&) const = default;
};

// The right and bottom edges are not part of the rectangle.
struct RECT {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr RECT() = default;
    constexpr RECT(int l, int t, int r, int b)
        : left(Saturate<int16_t>(l)),
          top(Saturate<int16_t>(t)),
          right(Saturate<int16_t>(r)),
          bottom(Saturate<int16_t>(b)) {}
    bool operator==(const RECT&) const = default;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr RECT Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    constexpr RECT Intersected(const RECT& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};
static_assert(sizeof(RECT) == 8);

// 0x00BBGGRR.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) { return red | green << 8 | blue << 16; }
constexpr uint8_t GetRValue(COLORREF colour) { return colour; }
constexpr uint8_t GetGValue(COLORREF colour) { return colour >> 8; }
constexpr uint8_t GetBValue(COLORREF colour) { return colour >> 16; }

constexpr uint32_t MAKELONG(uint16_t low, uint16_t high) { return low | uint32_t{high} << 16; }
constexpr uint16_t LOWORD(uint64_t value) { return value; }
constexpr uint16_t HIWORD(uint64_t value) { return value >> 16; }

}  // namespace platform
