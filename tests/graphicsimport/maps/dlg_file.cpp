#include "tests/graphicsimport/maps/dlg_file.h"

#include "runtime/format_text.h"

namespace varnholt::test {
namespace {

constexpr size_t kRecordSize = 80;
constexpr size_t kUsedWidth = 72;

std::string Fields(DrawingPoint point) { return FormatText("%12.2f%12.2f", point.x, point.y); }

}  // namespace

DlgFile::DlgFile() : bytes_(15 * kRecordSize, ' ') {
    Patch(4, 0, "     3     3");
    Patch(5, 0, FormatText("%24s%24s%24s", "0.63782064D+07", "0.676866d-02", "0.2903D+08"));
    Patch(6, 0, FormatText("%24s%24s%24s", "0.4503D+08", "-0.96D+08", "0.23D+08"));
    Patch(11, 0, "SW");
}

DlgFile& DlgFile::Node(DrawingPoint at, const std::vector<int>& lines, const Pairs& pairs) {
    AddRecords(FormatText("N%5d%s%12d%12d", ++nodes_, Fields(at), lines.size(), pairs.size()));
    AddIds(lines);
    AddPairs(pairs);
    return *this;
}

DlgFile& DlgFile::Area(DrawingPoint label, const std::vector<int>& lines, const Pairs& pairs,
                       std::optional<int> islands) {
    int runs = 0;
    for (size_t i = 0; i < lines.size(); ++i) runs += lines[i] != 0 && (i == 0 || lines[i - 1] == 0);
    AddRecords(FormatText("A%5d%s%12d%12d%12d", ++areas_, Fields(label), lines.size(), pairs.size(),
                          islands.value_or(std::max(runs - 1, 0))));
    AddIds(lines);
    AddPairs(pairs);
    return *this;
}

DlgFile& DlgFile::Line(int left, int right, const std::vector<DrawingPoint>& points, const Pairs& pairs) {
    AddRecords(FormatText("L%5d%18d%6d%18d%6d", ++lines_, left, right, points.size(), pairs.size()));
    std::string fields;
    for (const DrawingPoint point : points) fields += Fields(point);
    AddRecords(fields);
    AddPairs(pairs);
    return *this;
}

DlgFile& DlgFile::Patch(size_t record, size_t offset, std::string_view text) {
    bytes_.replace((record - 1) * kRecordSize + offset, text.size(), text);
    return *this;
}

void DlgFile::AddRecords(std::string_view fields) {
    for (size_t start = 0; start < fields.size(); start += kUsedWidth)
        bytes_ += FormatText("%-80s", fields.substr(start, kUsedWidth));
}

void DlgFile::AddIds(const std::vector<int>& ids) {
    std::string fields;
    for (const int id : ids) fields += FormatText("%6d", id);
    AddRecords(fields);
}

void DlgFile::AddPairs(const Pairs& pairs) {
    std::string fields;
    for (const auto pair : pairs) fields += FormatText("%6d%6d", pair.major, pair.minor);
    AddRecords(fields);
}

}  // namespace varnholt::test
