// What the commands' dialogs remember for a caller, from one document to the next.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "varnholt/worksheet.h"

namespace varnholt::worksheet {

inline constexpr size_t kStatisticCount = 6;

struct TransformSettings {
    std::string formula = "C = A + B";
    std::optional<RowRange> rows;
};

struct SortKey {
    int32_t column = 0;
    bool ascending = true;
};

struct SortSettings {
    RowRange rows{-1, -1};
    SortKey primary;
    SortKey secondary{1};
    bool secondary_enabled = false;
};

struct CommandSettings {
    std::array<bool, kStatisticCount> copied_statistics{true, true, true, true, true, true};
    TransformSettings transform;
    SortSettings sort;
};

}  // namespace varnholt::worksheet
