// The frame of the dialogs that a filter shows before it reads.
#pragma once

#include "runtime/controls/dialog_helpers.h"
#include "runtime/import/import_context.h"

namespace varnholt {

// Runs a modal dialog over the caller's owner window. It gets the About item, is centred and is announced to
// the host after the procedure's WM_INITDIALOG; About and the Help button are served here. Answers as
// DialogBox.
int RunFilterDialog(ImportContext& context, const DialogTemplate& layout, const DLGPROC& procedure);

// The same with the file's name added to the caption. IDCANCEL ends it with 0 unless the procedure handles
// it. Answers whether it ended with a result above 0.
bool RunOptionsDialog(ImportContext& context, DialogTemplate layout, const DLGPROC& procedure);

}  // namespace varnholt
