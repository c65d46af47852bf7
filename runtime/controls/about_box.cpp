/*
 * Builds the about box from an AboutBox and runs it modally, so the description that the message
 * handler refers to stays alive until the box closes. Title, version and remark stand above a
 * centred row of buttons.
 */
#include "runtime/controls/about_box.h"

#include "runtime/controls/credits_roll.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/module.h"

namespace varnholt {
namespace {

enum : uint16_t { kTitle = 100, kVersion, kRemark, kCreditsButton };

constexpr int kWidth = 150;

DialogTemplate LayoutOf(const AboutBox& about) {
    std::vector<DialogItem> buttons = {Stretch(), DefaultButton(IDOK, "OK")};
    // The button exists only with credits, which keeps a null pointer away from RollCredits, whose
    // string_view needs real text.
    if (about.credits) buttons.push_back(Button(kCreditsButton, "Credits ..."));
    buttons.push_back(Stretch());
    return {about.template_name, about.caption,
            Column({Static(kTitle, about.title, kWidth, SS_CENTER | SS_NOPREFIX),
                    Static(kVersion, about.version, kWidth, SS_CENTER), Static(kRemark),
                    Row(std::move(buttons))})};
}

}  // namespace

std::string VersionLine(uint16_t word_id, uint16_t number_id) {
    return std::string(LoadModuleString(word_id, "Unknown Version")) + LoadModuleString(number_id, "???");
}

void ShowAboutBox(HWND owner, const AboutBox& about) {
    DialogBox(LibraryInstance(), LayoutOf(about), owner, [&](const Message& message) -> LRESULT {
        if (message.id == WM_INITDIALOG) {
            PlaceWindow(GetParent(message.window), message.window);
            // Without a hook this is 1, which leaves the initial focus to the dialog; a hook that
            // has set the focus itself answers false.
            return !about.on_init || about.on_init(message.window);
        }
        if (message.id != WM_COMMAND) return 0;
        if (message.wparam == kCreditsButton) RollCredits(message.window, about.credits);
        if (message.wparam == IDOK || message.wparam == IDCANCEL)
            EndDialog(message.window, message.wparam == IDOK);
        return 1;
    });
}

}  // namespace varnholt
