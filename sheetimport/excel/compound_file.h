// Takes a stream out of a compound document, the file system within a file that holds a workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnholt::sheetimport {

// The bytes of a stream of the root storage, whose name is compared without regard to case. Of a file that is
// cut short it answers what is there. Nothing when the file is no compound document, has no such stream or
// has damaged tables. The stream is never larger than the file.
std::optional<std::string> ReadCompoundStream(std::string_view file, std::string_view name);

}  // namespace varnholt::sheetimport
