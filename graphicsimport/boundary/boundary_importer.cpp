/*
 * Settles the options of a boundary import. Stored values replace the defaults, the dialog may
 * change them, and the result is written back if options are remembered. `options_` is the state
 * that all these steps share: the dialog procedure edits it directly and sets the controls from
 * it. Whether the format has a projection option decides which controls appear and what is stored.
 */
#include "graphicsimport/boundary/boundary_importer.h"

#include "graphicsimport/dialog_parts.h"
#include "runtime/import/import_dialogs.h"

namespace varnholt::graphicsimport {
namespace {

constexpr char kAreasToCurvesKey[] = "AreasToCurves";
constexpr char kLatLongKey[] = "ProjectionLatLong";

// The projection helpers are given kLatLongButton alone for a pair of buttons, so kOtherButton has
// to stay the id right after it.
enum : uint16_t { kAreasToCurvesBox = 100, kDefaultButton, kLatLongButton, kOtherButton };

void ShowOptions(HWND dialog, const BoundaryOptions& options) {
    CheckDlgButton(dialog, kAreasToCurvesBox, options.areas_to_curves);
    ShowProjectionChoice(dialog, kLatLongButton, options.lat_long);
}

}  // namespace

bool BoundaryImporter::ReadOptions() {
    const Options& stored = context_.options();
    // An option that does not apply keeps its default from BoundaryOptions.
    if (stored.Applies(kAreasToCurvesKey))
        options_.areas_to_curves = stored.ReadOptionBool(kAreasToCurvesKey);
    if (stored.Applies(kLatLongKey))
        options_.lat_long = stored.ReadOptionBool(kLatLongKey, !stored.ReadOptionBool(kDefaultsOption));

    const auto procedure = [this](const Message& message) { return OptionsDlgProc(message); };
    // Cancel leaves here, before anything is written back.
    if (context_.HasFlag(IMPF_OPTIONS) && !RunOptionsDialog(context_, Layout(), procedure)) return false;

    if (stored.AreRemembered()) {
        stored.WriteProfileBool(kAreasToCurvesKey, options_.areas_to_curves);
        // A format without the option does not overwrite the projection stored under this key.
        if (HasProjection()) stored.WriteProfileBool(kLatLongKey, options_.lat_long);
    }
    return true;
}

DialogTemplate BoundaryImporter::Layout() const {
    constexpr int kRoomForCaption = 150;
    // Both must agree: the format has to have the option, and the import context has to ask for
    // it. Otherwise the plain dialog is shown, though a format with the option keeps its Default
    // button.
    const bool offers_projection = HasProjection() && context_.HasFlag(IMPF_PROJECTION);
    DialogItem choices = Column({CheckBox(kAreasToCurvesBox, "&Areas to Curves:")});
    choices.items.front().width = kRoomForCaption;
    if (offers_projection) choices.items.push_back(ProjectionChoice(kLatLongButton));
    choices.items.push_back(Stretch());

    std::vector<DialogItem> buttons;
    if (HasProjection()) buttons.push_back(Button(kDefaultButton, "&Default"));
    return {offers_projection ? dialog_.name_with_projection : dialog_.name, dialog_.caption,
            Row({std::move(choices), OptionsButtons(std::move(buttons))})};
}

// Cancel ends the import, so the options are edited in place.
LRESULT BoundaryImporter::OptionsDlgProc(const Message& message) {
    if (message.id == WM_COMMAND) {
        switch (message.wparam) {
            // The box itself is not read. The option is flipped, and ShowOptions then sets the box
            // to match.
            case kAreasToCurvesBox: options_.areas_to_curves = !options_.areas_to_curves; break;
            case kLatLongButton: options_.lat_long = true; break;
            case kOtherButton: options_.lat_long = false; break;
            // Resets both options to those of BoundaryOptions, areas kept as areas and
            // latitude/longitude on, and not to the stored values.
            case kDefaultButton: options_ = {}; break;
            case IDOK: EndDialog(message.window, 1); return 1;
            default: return 0;
        }
    } else if (message.id != WM_INITDIALOG) {
        return 0;
    }
    // Reached when the dialog opens and after each change, so the controls follow `options_`.
    ShowOptions(message.window, options_);
    return 1;
}

}  // namespace varnholt::graphicsimport
