// The about box of the import filters and output processors.
#pragma once

#include <functional>
#include <string>

#include "varnholt/base.h"

namespace varnholt {

struct AboutBox {
    std::string template_name;
    std::string caption;
    std::string title;
    std::string version;
    const char* credits = nullptr;  // With credits, the box has a button that rolls them.

    // Called as the box opens; answers false after setting the focus.
    std::function<bool(HWND dialog)> on_init;
};

// The word "Version " and the number, from the library's strings.
std::string VersionLine(uint16_t word_id, uint16_t number_id);

void ShowAboutBox(HWND owner, const AboutBox& about);

}  // namespace varnholt
