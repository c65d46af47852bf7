// The DLG-O filter's options dialog.
#pragma once

#include "graphicsimport/dlg/dlg_options.h"
#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport::dlg {

// Edits the options in place, and leaves the tables that File Info has built. False when it was cancelled.
bool RunDlgOptionsDialog(ImportContext& context, DlgOptions& options, std::optional<DlgTables>& tables);

}  // namespace varnholt::graphicsimport::dlg
