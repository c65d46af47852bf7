// The machine's TrueType and Type 1 faces. Listing them needs no display and opens each file at most once in
// the life of the process.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/objects.h"

namespace platform {

// Type 1 faces count as the device's own.
enum FontType : uint16_t { DEVICE_FONTTYPE = 2, TRUETYPE_FONTTYPE = 4 };

struct EnumeratedFace {
    LOGFONT font;  // At the size of the design: the cell's height and the average width in its units.
    FontType type;
    int em;
    const char* full_name;
};

// Each answers whether to go on.
using FontFamilyProc = BOOL(const char* family, FontType type, void* data);
using FontFaceProc = BOOL(const EnumeratedFace* face, void* data);

// The usual sans-serif, serif and fixed families come first, the others by name. False when it was stopped.
bool EnumFontFamilies(FontFamilyProc* proc, void* data);

// The faces of a family from light to heavy, upright before italic, without those whose files cannot be read.
bool EnumFontFaces(std::string_view family, FontType type, FontFaceProc* proc, void* data);

// For tests and benchmarks: the files of the faces, and other files in their place. None brings the machine's
// own back.
std::vector<std::string> FontFiles();
void UseFontFiles(const std::vector<std::string>& paths);

}  // namespace platform
