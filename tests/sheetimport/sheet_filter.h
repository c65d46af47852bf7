// A loaded worksheet import filter whose records come back as a line of text.
#pragma once

#include <gmock/gmock.h>

#include "runtime/import/import_error.h"
#include "tests/support/bytes.h"
#include "tests/support/import_run.h"
#include "varnholt/cell_records.h"

namespace varnholt::test {

// A record of an Excel or Lotus file.
template <typename... Parts>
std::string Record(uint16_t id, const Parts&... parts) {
    const std::string body = Bytes(parts...);
    return Words(id, body.size()) + body;
}

class SheetFilter {
  public:
    explicit SheetFilter(std::string_view library);

    // The records between begin and end, such as `A1=1.5 B1="text" C1=` and, for a column format, `A:` with
    // its flags, width, kind, digits and alignment. A result other than IMPR_DONE follows as `!13908`.
    std::string ReadFile(std::string_view bytes, uint16_t flags = IMPF_CHECK | IMPF_READ,
                         std::string_view name = "table.in");
    std::string ReadImage(std::string_view bytes, uint16_t flags = IMPF_CHECK | IMPF_READ);

    const PluginInfoBlock& info() const { return run_.filter.library.info(); }

    TestHost host;
    BeginCellRecord begin;               // Of the latest import.
    size_t accepted_records = SIZE_MAX;  // The next one is refused.

  private:
    // A file of that name, or an image without one.
    std::string Import(std::string_view bytes, std::optional<std::string_view> name, uint16_t flags);

    SheetImportRun run_;
};

// An input and the records that it gives.
struct ReadCase {
    std::string input;
    std::string records;
};

}  // namespace varnholt::test
