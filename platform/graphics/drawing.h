// Drawing on a device context, in logical units. A line leaves out its last pixel, and a figure its right and
// bottom edges.
#pragma once

#include <span>
#include <string_view>

#include "platform/graphics/dc.h"
#include "platform/graphics/dib.h"

namespace platform {

// Raster operations. Bits 16 to 23 are the truth table of brush, source and destination; any table works.
enum : uint32_t {
    BLACKNESS = 0x00000042,
    DSTINVERT = 0x00550009,
    SRCCOPY = 0x00CC0020,
    DSPDXAX = 0x00E20746,  // The brush where the source is white, the destination elsewhere.
    PATCOPY = 0x00F00021,
};

enum : uint16_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

enum : uint16_t {
    DT_LEFT = 0,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_WORDBREAK = 0x0010,
    DT_EXPANDTABS = 0x0040,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
};

// Fails for fewer than two points, except on a metafile, which records what it is given.
bool Polyline(HDC dc, std::span<const POINT> points);

// Polygons are filled by the even-odd rule.
bool Polygon(HDC dc, std::span<const POINT> points);
bool PolyPolygon(HDC dc, std::span<const POINT> points, std::span<const int16_t> ring_sizes);

bool Rectangle(HDC dc, const RECT& box);
bool Ellipse(HDC dc, const RECT& box);
bool RoundRect(HDC dc, const RECT& box, POINT corner_ellipse);

// Counter-clockwise, from the ray through `start` to the ray through `end`.
bool Pie(HDC dc, const RECT& box, POINT start, POINT end);

bool PatBlt(HDC dc, const RECT& area, uint32_t operation);

// Copies pixel for pixel from a memory or window device context.
bool BitBlt(HDC dc, const RECT& area, HDC source, POINT source_origin, uint32_t operation);

// Stretches a whole bitmap over an area, with its top left corner on the area's. An area whose sides run
// backwards on the device mirrors it.
bool StretchDIBits(HDC dc, const RECT& area, const Dib& dib);

bool FillRect(HDC dc, const RECT& area, HBRUSH brush);
bool FrameRect(HDC dc, const RECT& area, HBRUSH brush);
inline bool InvertRect(HDC dc, const RECT& area) { return PatBlt(dc, area, DSTINVERT); }

struct TEXTMETRIC {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int average_width = 0;
    int maximum_width = 0;
};

TEXTMETRIC GetTextMetrics(HDC dc);
SIZE GetTextExtent(HDC dc, std::string_view text);

// `rect` is needed for the options. With `advances`, the text is single-byte and each character is followed
// by its own advance.
bool ExtTextOut(HDC dc, POINT at, uint16_t options, const RECT* rect, std::string_view text,
                std::span<const int16_t> advances = {});
inline bool TextOut(HDC dc, POINT at, std::string_view text) { return ExtTextOut(dc, at, 0, nullptr, text); }

// Lays lines of text out in a rectangle and answers their height. With DT_CALCRECT nothing is drawn.
int DrawText(HDC dc, std::string_view text, const RECT& rect, uint16_t format);

}  // namespace platform
