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

// Blocks that each insert the next one twice: block 0 holds 2^levels copies of the entity, from a file of 90
// bytes a level. The insertions may say more of themselves.
inline std::string MultiplyingBlockSection(int levels, const std::string& entity,
                                           const std::string& insertion_groups) {
    std::string blocks = "0 BLOCK 8 0 2 " + std::to_string(levels) + " " + entity + " 0 ENDBLK";
    for (int i = 0; i < levels; ++i) {
        const std::string insertion = " 0 INSERT 8 0 10 1 20 0" +
                                      (insertion_groups.empty() ? "" : " " + insertion_groups) + " 2 " +
                                      std::to_string(i + 1);
        blocks.append(" 0 BLOCK 8 0 2 " + std::to_string(i))
            .append(insertion + insertion)
            .append(" 0 ENDBLK");
    }
    return Section("BLOCKS", blocks);
}

// A drawing of one insertion of such blocks.
inline std::string MultiplyingBlocks(int levels, const std::string& entity = "0 LINE 8 0 10 0 20 0 11 1 21 1",
                                     const std::string& insertion_groups = "") {
    return Dxf("0 INSERT 8 0 10 0 20 0 2 0", MultiplyingBlockSection(levels, entity, insertion_groups));
}

// A drawing of parts: a block of lines, placed over and over, with groups as drawing programs write them.
inline std::string PlacedBlock(int lines, int placements) {
    std::string blocks = "0 BLOCK 8 0 2 PART 70 0 10 0.0 20 0.0 30 0.0";
    for (int i = 0; i < lines; ++i) {
        const std::string x = std::to_string(i * 0.5);
        blocks += " 0 LINE 8 0 10 " + x + " 20 0.000000 30 0.000000 11 " + x + " 21 10.000000 31 0.000000";
    }
    std::string entities;
    for (int i = 0; i < placements; ++i) {
        entities += "0 INSERT 8 0 2 PART 10 " + std::to_string(i % 40 * 500.0) + " 20 " +
                    std::to_string(i / 40 * 20.0) + " 30 0.0 ";
    }
    entities.pop_back();
    return Dxf(entities, Section("BLOCKS", blocks + " 0 ENDBLK 8 0"));
}

// A solar site: a panel of 20 lines in rows of 24, tables of 50 rows and a field of 40 tables; 960,000 lines.
inline std::string SolarSite() {
    std::string panel = "0 BLOCK 8 0 2 PANEL 70 0 10 0.0 20 0.0 30 0.0";
    for (int i = 0; i < 20; ++i) {
        const std::string x = std::to_string(i * 0.1);
        panel += " 0 LINE 8 PANELS 10 " + x + " 20 0.0 30 0.0 11 " + x + " 21 1.0 31 0.0";
    }
    const auto placing = [](const std::string& name, const std::string& block, int count, double dx,
                            double dy) {
        std::string blocks = "0 BLOCK 8 0 2 " + name + " 70 0 10 0.0 20 0.0 30 0.0";
        for (int i = 0; i < count; ++i) {
            blocks += " 0 INSERT 8 0 2 " + block + " 10 " + std::to_string(i * dx) + " 20 " +
                      std::to_string(i * dy) + " 30 0.0";
        }
        return blocks + " 0 ENDBLK 8 0";
    };
    std::string field;
    for (int i = 0; i < 40; ++i) {
        field += "0 INSERT 8 0 2 TABLE 10 " + std::to_string(i % 8 * 55.0) + " 20 " +
                 std::to_string(i / 8 * 65.0) + " 30 0.0 ";
    }
    field.pop_back();
    const std::string blocks = panel + " 0 ENDBLK 8 0 " + placing("ROW", "PANEL", 24, 2.1, 0) + " " +
                               placing("TABLE", "ROW", 50, 0, 1.2);
    return Dxf(field, Section("BLOCKS", blocks));
}

}  // namespace varnholt::test
