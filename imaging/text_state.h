// What a context's font depends on, and the measures of text in it.
#pragma once

#include <string_view>

#include "imaging/gdc.h"

namespace varnholt::imaging {

bool SetFaceName(Gdc& gdc, std::string_view name);
int16_t GetFaceName(Gdc& gdc, char* name);
bool SetFaceStyle(Gdc& gdc, StyleWord style);
bool SetPitchAndFamily(Gdc& gdc, uint16_t pitch_and_family);
bool SetTextHeight(Gdc& gdc, float height);
bool SetTextMode(Gdc& gdc, TextModeWord mode);

bool GetFontMetrics(Gdc& gdc, FontMetrics& metrics);
bool GetCharMetrics(Gdc& gdc, int16_t code, FontCharMetrics& metrics);
bool GetTextExtent(Gdc& gdc, std::string_view text, TextExtent& extent);
bool GetTextBounds(Gdc& gdc, std::string_view text, TextBounds& bounds);

}  // namespace varnholt::imaging
