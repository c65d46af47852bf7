// Writes cells as SYLK, for files and for the clipboard.
#pragma once

#include <span>

#include "worksheet/cells/cell_store.h"
#include "worksheet/files/text_output.h"

namespace varnholt::worksheet {

void WriteSylkFile(const CellStore& cells, TextOutput& out);

// The used part of a block. Its formats go without their alignment and thousands separators.
void WriteSylkBlock(const CellStore& cells, const MarkRect& block, TextOutput& out);

struct Statistic {
    double value;
    std::string_view label;
};

// The values as a column, and if wanted their labels beside them.
void WriteSylkStatistics(std::span<const Statistic> statistics, bool with_labels, TextOutput& out);

// The letters of the number formats, in the order in which a file tests their bits.
struct SylkKind {
    FormatWord bit;
    char letter;
};
inline constexpr SylkKind kSylkKinds[] = {
    {FW_GENERAL, 'G'}, {FW_FIXED, 'F'}, {FW_EXPONENTIAL, 'E'}, {FW_CURRENCY, '$'}, {FW_PERCENT, '%'},
};

}  // namespace varnholt::worksheet
