#include <cstdlib>

#include "fonts/engines/symbol/face_line.h"
#include "fonts/engines/symbol/sym_file.h"
#include "fuzz/fuzz_target.h"

// A file that is accepted has an em to divide by, and glyphs whose bytes can be counted.
void FuzzOne(std::string_view input) {
    using namespace varnholt::fonts;
    ParseFaceLine(input.substr(0, input.find('=')), input.substr(input.find('=') + 1));
    const auto result = ReadSymFile(input);
    const auto* glyphs = std::get_if<SymGlyphs>(&result);
    if (!glyphs) return;
    if (MeasureSymbols(*glyphs, {}).metrics.em <= 0) std::abort();
    for (const auto& glyph : *glyphs) {
        if (glyph && StrokedOutline(StrokesOf(*glyph)).size() > kMostGlyphBytes) std::abort();
    }
}
