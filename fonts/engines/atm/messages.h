// The strings of the ATM engine.
#pragma once

#include "fonts/engines/device_face.h"

namespace varnholt::fonts {

// The codes label the engine's messages. kAtm hands the general drawing and measuring ones to the
// shared device code, while the outline and version codes are used by this engine directly.
enum : uint16_t {
    kCannotCreateDC = 12200,
    kCannotCreateFont = 12201,
    kCannotSelectFont = 12202,
    kCannotSelectBitmap = 12203,
    kCannotDraw = 12204,
    kCannotMeasure = 12205,
    kTooComplex = 12206,
    kAtmTooOld = 12207,
    kNoGlyphMetrics = 12208,
    kCannotTrace = 12209,
    kTooManyPolygons = 12210,
    kBadMetrics = 12211,
};

// Each text's placeholders must match its arguments in order and kind: kCannotTrace is formatted
// with the face name and then the character code. The numbers in the texts repeat limits set in
// code, such as version 1.5 for kOldestVersion, so change both together.
inline constexpr StringResource kAtmStrings[] = {
    {kLongName, "Adobe Type Manager"},
    {kShortName, "KFEATM"},
    {kDefaultExtension, "PFB"},
    {kTypefacesSection, "Typefaces,KFEATM"},
    {kOptionsSection, "Options,KFEATM"},
    {kHelpFile, "KFEATM.HLP"},
    {kCannotCreateDC, kCannotCreateDCText},
    {kCannotCreateFont, kCannotCreateFontText},
    {kCannotSelectFont, kCannotSelectFontText},
    {kCannotSelectBitmap, kCannotSelectBitmapText},
    {kCannotDraw, "Can't generate ATM (%d) bitmap.\r\nTypeface: %s"},
    {kCannotMeasure, "Can't get ATM text metrics.\r\nTypeface: %s"},
    {kTooComplex, "ATM glyph outline too complex (>64K bytes)"},
    {kAtmTooOld, "Need at least Version 1.5 of ATM"},
    {kNoGlyphMetrics, "No ATM glyph metrics for typeface '%s', character = %u"},
    {kCannotTrace, "Error generating outline for ATM typeface '%s', character = %u"},
    {kTooManyPolygons, "Too many (>50) polygons in ATM glyph outline"},
    {kBadMetrics, "ATM metrics are bad for typeface: %s"},
};

}  // namespace varnholt::fonts
