// The commands that need no display and no person. Each throws what errors.h lists.
#pragma once

#include "host/client.h"

namespace varnholt::host {

void Convert(const Client& client, const std::string& input, const std::string& output);
void PrintRecords(const Client& client, const std::string& input);
void DrawMathText(const Client& client, const std::string& markup, const std::string& output);

}  // namespace varnholt::host
