// Asks for a file to export to, and finds the processor that writes it.
#pragma once

#include <string_view>

#include "varnholt/imaging.h"

namespace varnholt::imaging {

int16_t ExportFileDialog(const char* title, ExportFileRequest& request);
int16_t FindOpForFile(std::string_view file_name, int16_t& index);

}  // namespace varnholt::imaging
