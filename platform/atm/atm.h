// The client interface of the type manager for Type 1 faces. ATM.DLL exports these under their names; a
// client looks them up in the module that the host has loaded.
//
// Text is measured and traced in the font that is selected into the device context, with y running down.
#pragma once

#include "platform/graphics/glyphs.h"

namespace platform {

// `bottom` is the least y and `top` the greatest.
struct ATMBBox {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

// Each answers whether to go on.
struct ATMPathProcs {
    BOOL (*move_to)(const POINTFX* point, void* data);
    BOOL (*line_to)(const POINTFX* end, void* data);
    BOOL (*curve_to)(const POINTFX* first, const POINTFX* second, const POINTFX* end, void* data);
    BOOL (*close_path)(void* data);
};

enum : int16_t { ATM_NOERR = 0, ATM_INVALIDFONT = -1, ATM_CANCELLED = -2 };

extern "C" {

BOOL ATMIsUp();

// The major version in the low byte and the minor version, in hundredths, in the high one.
uint16_t ATMGetVersion();

// Whether a Type 1 face has this name, weight and slant. Lines are drawn under and through any face.
BOOL ATMFontAvailable(const char* name, int16_t weight, BOOL italic, BOOL underline, BOOL strike_out);

// The box that a character covers when it is shown at the origin, and how far it moves the pen.
BOOL ATMBBoxBaseXYShowText(HDC dc, uint8_t code, ATMBBox* box, POINTFX* advance);

int16_t ATMGetOutline(HDC dc, uint8_t code, const ATMPathProcs* procs, void* data);
}

}  // namespace platform
