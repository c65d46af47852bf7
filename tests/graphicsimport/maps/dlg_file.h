// Builds DLG-O files for the tests and the benchmark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graphicsimport/dlg/selection.h"
#include "varnholt/import.h"

namespace varnholt::test {

class DlgFile {
  public:
    using Pairs = std::vector<graphicsimport::dlg::AttributePair>;

    // The header has the Albers projection of the conterminous United States.
    DlgFile();

    // Each kind of element is numbered from 1. An area has as many islands as its list has runs of lines
    // after the first, unless it is told otherwise.
    DlgFile& Node(DrawingPoint at, const std::vector<int>& lines = {}, const Pairs& pairs = {});
    DlgFile& Area(DrawingPoint label, const std::vector<int>& lines, const Pairs& pairs = {{90, 100}},
                  std::optional<int> islands = std::nullopt);
    DlgFile& Line(int left, int right, const std::vector<DrawingPoint>& points,
                  const Pairs& pairs = {{90, 200}});

    // Overwrites a field of a record, which are counted from 1.
    DlgFile& Patch(size_t record, size_t offset, std::string_view text);

    const std::string& bytes() const { return bytes_; }

  private:
    void AddRecords(std::string_view fields);
    void AddIds(const std::vector<int>& ids);
    void AddPairs(const Pairs& pairs);

    std::string bytes_;
    int nodes_ = 0;
    int areas_ = 0;
    int lines_ = 0;
};

}  // namespace varnholt::test
