// The tokens of one line of a text format in which any run of blanks, commas and tabs separates.
#pragma once

#include <algorithm>
#include <string_view>

namespace varnholt::graphicsimport {

class LineTokens {
  public:
    explicit LineTokens(std::string_view line) : rest_(line) {}

    // Empty when the line has no more.
    std::string_view Next() {
        const auto start = std::find_if_not(rest_.begin(), rest_.end(), IsSeparator);
        const auto end = std::find_if(start, rest_.end(), IsSeparator);
        rest_ = {end == rest_.end() ? end : end + 1, rest_.end()};
        return {start, end};
    }

    // What follows the latest token and the character that ended it, without the line end.
    std::string_view Rest() const { return rest_.substr(0, rest_.find_first_of("\r\n")); }

  private:
    static constexpr auto IsSeparator = [](char c) {
        return c <= ',' && (c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n');
    };

    std::string_view rest_;
};

}  // namespace varnholt::graphicsimport
