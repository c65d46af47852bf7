// The tokens of a BNA file. One comma, a line end or a run of blanks separates them, and quotes hold them
// together. Carriage returns and Ctrl-Z are ignored wherever they stand. A NUL ends the text, as it ends that
// of a memory image: files are often padded with them.
#pragma once

#include <optional>
#include <string>

#include "runtime/source.h"

namespace varnholt::graphicsimport::bna {

class Tokens {
  public:
    explicit Tokens(Source& source) : source_(source) {}

    // Good until the next call. Nothing at the end of the source.
    std::optional<std::string_view> ReadBnaToken();

    // Whether the latest token was the last of its line.
    bool ended_line() const { return ended_line_; }

    // Whether no token follows.
    bool AtEnd() const;

    // The line on which reading goes on.
    int64_t line() const { return line_; }

  private:
    std::string_view TakeToken(std::string_view& text);
    std::string_view TakeUnusualToken(std::string_view& text);
    void TakeSeparator(std::string_view& text);

    Source& source_;
    std::string unusual_;
    bool ended_line_ = false;
    int64_t line_ = 1;
};

}  // namespace varnholt::graphicsimport::bna
