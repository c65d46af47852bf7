// The line of a profile that declares a symbol face:
//
//     name[:style words]=file[;family[;pitch[;character set]]]
#pragma once

#include <optional>
#include <string>

#include "varnholt/fonts.h"

namespace varnholt::fonts {

struct FaceLine {
    FaceRecord record;
    std::string file;  // May lack its directory and its extension.
};

// Nothing when the name or the file's name is empty or too long.
std::optional<FaceLine> ParseFaceLine(std::string_view key, std::string_view value);

}  // namespace varnholt::fonts
