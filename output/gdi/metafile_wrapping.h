// What precedes a metafile's bits in the two kinds of exported file.
#pragma once

#include <string>

#include "varnholt/output.h"

namespace varnholt::output::gdi {

std::string PlaceableHead(const ExportRequest& request);
std::string ClipboardFileHead(const ExportRequest& request, size_t metafile_bytes);

}  // namespace varnholt::output::gdi
