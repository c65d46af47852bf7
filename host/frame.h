// The host's window: a frame around worksheets and drawings.
#pragma once

#include "host/command_line.h"

namespace varnholt::host {

// Opens the files of the command line, or an empty worksheet, and runs until the frame is closed.
ExitCode RunFrame(const CommandLine& line);

}  // namespace varnholt::host
