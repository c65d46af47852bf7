// The dialog in which the user sets the options of a DXF export.
#pragma once

#include "output/dxf/dxf_options.h"
#include "output/export_session.h"

namespace varnholt::output::dxf {

// Answers the options that were accepted, or nothing after Cancel.
std::optional<DxfOptions> AskOptions(const CallerInstance& caller, const ExportSession& session,
                                     const Options& source, const DxfOptions& options);

}  // namespace varnholt::output::dxf
