// The frame of every font engine: the entry table, the table of faces, and the font contexts with their
// latest glyphs. An engine defines ThisEngine.
#pragma once

#include <vector>

#include "fonts/engines/face.h"
#include "runtime/plugin_frame.h"

namespace varnholt::fonts {

using FaceTable = std::vector<std::unique_ptr<Face>>;

struct EngineDescriptor {
    uint16_t plugin_id = 0;
    const char* version_text = "";
    StringTable strings;

    // The message for a glyph request whose code is not 0 to 255.
    uint16_t bad_code_message = kInvalidCode;

    // Warns the caller of each face that it has to leave out.
    FaceTable (*ListFaces)(const CallerInstance& instance) = nullptr;

    // Optional: the last step of start-up.
    bool (*InitEngine)() = nullptr;
};

const EngineDescriptor& ThisEngine();

}  // namespace varnholt::fonts
