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

// Blocks that each insert the next one twice: 2^levels copies of a line, from a file of 90 bytes a level.
inline std::string MultiplyingBlocks(int levels) {
    std::string blocks =
        "0 BLOCK 8 0 2 " + std::to_string(levels) + " 0 LINE 8 0 10 0 20 0 11 1 21 1 0 ENDBLK";
    for (int i = 0; i < levels; ++i) {
        const std::string insertion = " 0 INSERT 8 0 10 1 20 0 2 " + std::to_string(i + 1);
        blocks.append(" 0 BLOCK 8 0 2 " + std::to_string(i))
            .append(insertion + insertion)
            .append(" 0 ENDBLK");
    }
    return Dxf("0 INSERT 8 0 10 0 20 0 2 0", Section("BLOCKS", blocks));
}

}  // namespace varnholt::test
