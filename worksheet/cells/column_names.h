// The names of the columns, A to IV.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::worksheet {

// Empty for a column that does not exist.
std::string ColumnLetters(int32_t column);

// The column that the letters at the start of a text name, in either case, whatever follows them.
std::optional<int32_t> LeadingColumn(std::string_view text);

// The same for what was typed into a field, where a single letter must be the whole text.
std::optional<int32_t> ParseColumnLetters(std::string_view text);

}  // namespace varnholt::worksheet
