/*
 * Wraps a filter's own dialog procedure in one that serves what such dialogs share.
 * RunFilterDialog takes the About and Help commands before the procedure sees them.
 * RunOptionsDialog adds a second wrapper that closes on an unhandled Cancel, and turns the
 * dialog's result into a yes, a no or an ImportError.
 */
#include "runtime/import/import_dialogs.h"

#include "runtime/controls/about_box.h"
#include "runtime/import/import_filter.h"
#include "runtime/locator.h"

namespace varnholt {
namespace {

void ShowAbout(ImportContext& context, HWND owner) {
    const ImportFamily& family = ThisFilter().family;
    ShowAboutBox(
        owner,
        {family.about_template, family.about_caption, family.String(kLongNameString, "Unknown Title"),
         VersionLine(family.first_string + kVersionWordString, family.first_string + kVersionString),
         family.String(kCreditsString, nullptr), [&](HWND dialog) { return context.InitDialog(dialog); }});
}

}  // namespace

int RunFilterDialog(ImportContext& context, const DialogTemplate& layout, const DLGPROC& procedure) {
    return DialogBox(LibraryInstance(), layout, context.owner(), [&](const Message& message) -> LRESULT {
        if (message.id == WM_INITDIALOG) {
            AppendSystemMenu(message.window, kAboutCommand, ThisFilter().family.String(kAboutItemString));
            PlaceWindow(GetParent(message.window), message.window);
            // The procedure fills the dialog before the host's callback sees it. Its own answer is
            // dropped, and InitDialog's goes back.
            procedure(message);
            return context.InitDialog(message.window);
        }
        if (message.id == WM_SYSCOMMAND && message.wparam == kAboutCommand) {
            ShowAbout(context, message.window);
            return 1;
        }
        if (message.id == WM_COMMAND && message.wparam == kHelpButton) {
            ShowHelp(message.window);
            return 1;
        }
        return procedure(message);
    });
}

bool RunOptionsDialog(ImportContext& context, DialogTemplate layout, const DLGPROC& procedure) {
    if (!context.is_image()) layout.caption += " - " + CopyFileNamePart(context.file_name());
    const int result = RunFilterDialog(context, layout, [&](const Message& message) {
        const LRESULT answer = procedure(message);
        // Comes after the procedure so that a nonzero answer can keep the dialog open.
        if (answer == 0 && message.id == WM_COMMAND && message.wparam == IDCANCEL)
            EndDialog(message.window, 0);
        return answer;
    });
    // Below 0 the dialog could not be run; 0 is a cancel, and the caller gets false.
    if (result < 0) throw ImportError(ThisFilter().source_module, ThisFilter().family.no_resource);
    return result > 0;
}

}  // namespace varnholt
