// The logical font that draws a face of the typeface manager on a device context.
#pragma once

#include "platform/graphics/objects.h"
#include "platform/kernel/text.h"
#include "varnholt/fonts.h"

namespace varnholt {

struct FontPrecision {
    uint8_t out;
    uint8_t clip;
};

inline constexpr FontPrecision kStrokePrecision{OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS};
inline constexpr FontPrecision kTrueTypePrecision{OUT_TT_ONLY_PRECIS, CLIP_TT_ALWAYS};

inline constexpr int kWeightPerClass = 100;

// `height` is the cell's, `width` the average character's, and `rotation` is in tenths of a degree.
inline LOGFONT LogFontOf(const FaceRecord& face, int16_t height, int16_t width, int16_t rotation,
                         FontPrecision precision = kStrokePrecision) {
    const int weight = (face.style & kStyleWeight) * kWeightPerClass;
    const int char_set = face.style & kStyleCharSet;
    LOGFONT font{.height = height, .width = width, .escapement = rotation, .orientation = rotation};
    font.weight = static_cast<int16_t>(weight >= FW_THIN && weight <= FW_HEAVY ? weight : FW_NORMAL);
    font.italic = (face.style & kStyleItalic) != 0;
    font.underline = (face.style & kStyleUnderline) != 0;
    font.strike_out = (face.style & kStyleStrikeOut) != 0;
    if (char_set == kStyleSymbol) font.char_set = SYMBOL_CHARSET;
    if (char_set == kStyleOem) font.char_set = OEM_CHARSET;
    font.out_precision = precision.out;
    font.clip_precision = precision.clip;
    font.quality = PROOF_QUALITY;
    font.pitch_and_family = face.pitch_and_family & (kPitchBits | kFamilyBits);
    SetField(font.face_name, FieldText(face.name));
    return font;
}

}  // namespace varnholt
