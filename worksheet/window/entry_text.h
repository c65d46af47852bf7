// What the text of the edit line means as a cell, and how a cell is shown there.
#pragma once

#include <optional>

#include "worksheet/cells/number_format.h"

namespace varnholt::worksheet {

// Whether a text has only the characters of a number, each in its place. A lone sign or point counts, as 0.
bool IsNumberText(std::string_view text);

// A quote in front makes a text of what would be a number, and is dropped. The cell's text is part of
// `entry`. Nothing for a number that is too large for a cell.
std::optional<Cell> CellFromEntry(std::string_view entry);

// A text that would read as a number gets an apostrophe in front.
std::string EntryFromCell(FormatWord format, const Cell& cell);

}  // namespace varnholt::worksheet
