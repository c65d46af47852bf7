// Options whose value is fields that each end in a semicolon, the first three being red, green and blue.
#pragma once

#include <string>
#include <vector>

#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport {

// The fields that are not empty.
std::vector<std::string_view> OptionFields(std::string_view value);

// The colour of the first three fields, each clamped. A missing one is the error KTI_BAD_OPTIONS. One that is
// no number is reported with the filter's message `bad_element`, and ends the import with that result too.
BgrColour ParseColourFields(const ImportContext& context, std::span<const std::string_view> fields,
                            ReportSite site, uint16_t bad_element);

std::string FormatColourFields(BgrColour colour);

}  // namespace varnholt::graphicsimport
