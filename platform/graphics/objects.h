// The things a device context draws with. A device context keeps what is selected into it usable, so deleting
// an object is always safe. Creation answers 0 when it fails.
#pragma once

#include <string_view>

#include "platform/kernel/types.h"

namespace platform {

enum : int16_t { PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME };
enum : int16_t { BS_SOLID = 0, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5 };
enum : int16_t { HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS };
enum : int16_t { FW_THIN = 100, FW_NORMAL = 400, FW_BOLD = 700, FW_HEAVY = 900 };
enum : uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    SHIFTJIS_CHARSET = 128,
    OEM_CHARSET = 255
};
enum : uint8_t { OUT_STROKE_PRECIS = 3, OUT_TT_ONLY_PRECIS = 7 };
enum : uint8_t { CLIP_STROKE_PRECIS = 2, CLIP_TT_ALWAYS = 0x20 };
inline constexpr uint8_t PROOF_QUALITY = 2;

// The pitch is the low two bits of a font's pitch and family, the family its high four.
enum : uint8_t {
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
};

enum StockObject {
    WHITE_BRUSH,
    LTGRAY_BRUSH,
    GRAY_BRUSH,
    BLACK_BRUSH,
    NULL_BRUSH,
    BLACK_PEN,
    NULL_PEN,
    SYSTEM_FONT
};

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

struct LOGPEN {
    int16_t style = PS_SOLID;
    int16_t width = 0;  // Logical units; 0 is one pixel. Only a pen of one pixel is dashed.
    COLORREF colour = kBlack;
};

struct LOGBRUSH {
    int16_t style = BS_SOLID;
    COLORREF colour = kBlack;
    int16_t hatch = HS_HORIZONTAL;
    std::string_view pattern;  // BS_DIBPATTERN: a packed bitmap, which the brush copies.
};

struct LOGFONT {
    int16_t height = 0;      // Above 0 the cell height, below 0 the em size, 0 the system font's size.
    int16_t width = 0;       // The average character width; 0 keeps the design's proportions.
    int16_t escapement = 0;  // Tenths of a degree, counter-clockwise.
    int16_t orientation = 0;
    int16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strike_out = 0;
    uint8_t char_set = ANSI_CHARSET;
    uint8_t out_precision = 0;
    uint8_t clip_precision = 0;
    uint8_t quality = 0;
    uint8_t pitch_and_family = 0;
    char face_name[32] = {};
};
static_assert(sizeof(LOGFONT) == 50);

HPEN CreatePenIndirect(const LOGPEN& pen);
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
inline HBRUSH CreateSolidBrush(COLORREF colour) { return CreateBrushIndirect({BS_SOLID, colour}); }
HFONT CreateFontIndirect(const LOGFONT& font);

// A black bitmap for a memory device context. Text in a monochrome one has no grey edges.
HBITMAP CreateBitmap(int width, int height, bool monochrome);

// Stock objects cannot be deleted.
HGDIOBJ GetStockObject(StockObject which);
bool DeleteObject(HGDIOBJ object);

// Owns an object.
class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, {})) {}
    GdiObject& operator=(GdiObject other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~GdiObject() { DeleteObject(object_); }

    explicit operator bool() const { return object_ != HGDIOBJ{}; }
    HGDIOBJ get() const { return object_; }

  private:
    HGDIOBJ object_{};
};

}  // namespace platform
