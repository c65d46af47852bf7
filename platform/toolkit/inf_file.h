// The list of a package's files. Each line of a section has fields separated by commas, and may start with a
// quoted key and an equals sign:
//
//     [System Files]
//     "Ole2Dll" = OLE2.DLL, OPTIONAL,,,,,,,,,,,,,,,,, 2.1.0.0
//
// Field 1 is the file's name, field 2 says whether it may be absent, and field 19 is its version.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::toolkit {

enum InfField : size_t { kFileNameField = 1, kOptionalField = 2, kVersionField = 19 };

struct InfLine {
    // Empty beyond the last.
    std::string Field(size_t number) const {
        return number - 1 < fields.size() ? fields[number - 1] : std::string();
    }

    std::string key;
    std::vector<std::string> fields;
};

class InfFile {
  public:
    // Nothing for a damaged text, or one with a file name that could lead out of its directory.
    static std::optional<InfFile> Parse(std::string_view text);

    // Null when there is none. Names are compared without regard to case.
    const std::vector<InfLine>* Section(std::string_view name) const;
    const InfLine* Line(std::string_view section, std::string_view key) const;

  private:
    std::map<std::string, std::vector<InfLine>> sections_;
};

}  // namespace platform::toolkit
