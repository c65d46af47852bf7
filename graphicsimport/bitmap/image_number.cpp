/*
 * Settles which image of a file to import when its format can hold several. The image type selects
 * an option key, and the number under that key passes from the stored options through the dialog,
 * if one is asked for, and back to the store. A type without a key skips all of this and yields 1.
 */
#include "graphicsimport/bitmap/image_number.h"

#include "graphicsimport/dialog_parts.h"
#include "platform/images/image_library.h"
#include "runtime/import/import_dialogs.h"

namespace varnholt::graphicsimport::bitmap {
namespace {

constexpr uint16_t kNumberEdit = 100;

// Null for a format that holds one image.
const char* KeyOf(int16_t image_type) {
    // These types share one key, so a number remembered for one of them is offered for the others
    // too.
    constexpr int16_t kKindsOfTiff[] = {kTiffImage, 7, 8, 9, 10, 16, 17};
    if (std::ranges::count(kKindsOfTiff, image_type) != 0) return LoadModuleString(kTiffKeyString);
    return image_type == kDcxImage ? LoadModuleString(kDcxKeyString) : nullptr;
}

bool AskImageNumber(ImportContext& context, int& number) {
    const DialogTemplate layout = {
        "BITOPTIONSDLG", "Bitmap Import Options",
        Row({Column({Row({Label("&Image number:"), Edit(kNumberEdit, 30)}), Stretch()}), OptionsButtons()})};
    return RunOptionsDialog(context, layout, [&](const Message& message) -> LRESULT {
        if (message.id == WM_INITDIALOG) SetDlgItemInt(message.window, kNumberEdit, number);
        if (message.id != WM_COMMAND || message.wparam != IDOK) return 0;
        const int typed = GetDlgItemInt(message.window, kNumberEdit).value_or(0);
        // An empty or unreadable field counts as 0 and is refused like a typed 0: the dialog
        // beeps, stays open and leaves `number` as it was.
        if (typed < 1 || typed > INT16_MAX) {
            MessageBeep();
        } else {
            number = typed;
            EndDialog(message.window, 1);
        }
        return 1;
    });
}

}  // namespace

std::optional<int> ChooseImageNumber(ImportContext& context, int16_t image_type) {
    const char* key = KeyOf(image_type);
    if (!key) return 1;
    const Options& stored = context.options();
    // A stored 0 or -3 is raised to 1, since counting starts there.
    int number = stored.Applies(key) ? std::max<int>(stored.ReadOptionInt(key, 1), 1) : 1;
    // Cancel leaves before the write below, so the remembered number is unchanged.
    if (context.HasFlag(IMPF_OPTIONS) && !AskImageNumber(context, number)) return std::nullopt;
    if (stored.AreRemembered()) stored.WriteProfileText(key, std::to_string(number));
    return number;
}

}  // namespace varnholt::graphicsimport::bitmap
