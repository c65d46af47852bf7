// The course of VLSETUP: welcome, destination, type of installation, copying and configuration.
#pragma once

#include <string>

namespace varnholt::setup {

// Installs the package that lies beside the program. Answers 0 when that is done or the user leaves, else 1.
int SetupMain(const std::string& program_path);

}  // namespace varnholt::setup
