// Turns the SYLK that the worksheet has put on the clipboard into tab-separated text: a line for each row
// from the block's first, with the numbers as their columns format them. No text holds a tab or a line break.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::worksheet {

// Nothing unless it starts with an ID record. Throws std::length_error when the rows lie so far apart that
// the empty lines alone would be too much for any clipboard.
std::optional<std::string> SylkToText(std::string_view sylk);

}  // namespace varnholt::worksheet
