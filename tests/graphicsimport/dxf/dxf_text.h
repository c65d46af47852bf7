// DXF fixtures, written as codes and values with blanks between them.
#pragma once

#include <algorithm>
#include <string>

namespace varnholt::test {

inline std::string Section(const std::string& name, const std::string& groups) {
    return "0 SECTION 2 " + name + " " + groups + (groups.empty() ? "" : " ") + "0 ENDSEC ";
}

inline std::string Table(const std::string& name, const std::string& entries) {
    return Section("TABLES", "0 TABLE 2 " + name + " 70 9 " + entries + " 0 ENDTAB");
}

// The whole file, a line for each word.
inline std::string Dxf(const std::string& entities, const std::string& sections_before = "") {
    std::string text = sections_before + Section("ENTITIES", entities) + "0 EOF ";
    std::ranges::replace(text, ' ', '\n');
    return text;
}

}  // namespace varnholt::test
