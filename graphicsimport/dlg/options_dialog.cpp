/*
 * Runs the options dialog on the caller's DlgOptions. Check boxes and projection buttons change
 * options_ at once, and ShowFlags redraws them from it after each command that is handled. The
 * edits keep their own text until Accept copies and parses it. Cancelling therefore leaves changed
 * flags in the options, and only the returned bool tells the caller that they were not accepted.
 * File Info reads the file into tables_ and info_, and from then on the projection can no longer
 * be changed.
 */
#include "graphicsimport/dlg/options_dialog.h"

#include "graphicsimport/dialog_parts.h"
#include "graphicsimport/dlg/dlg_strings.h"
#include "graphicsimport/dlg/info_dialog.h"
#include "graphicsimport/host_sink.h"
#include "runtime/import/import_dialogs.h"

namespace varnholt::graphicsimport::dlg {
namespace {

constexpr uint16_t kInfoClosedCommand = 450;

// The letter after each "&" is the item's keyboard mnemonic. No two labels in these layouts share
// one, so a new label needs a letter that is still free.
DialogItem ElementChoices() {
    return Row({Group("Nodes",
                      {CheckBox(kAllNodesBox, "All &Nodes"), CheckBox(kFreeNodesBox, "F&ree standing only")}),
                Group("Areas", {CheckBox(kAllAreasBox, "All &Areas"),
                                CheckBox(kAreasToCurvesBox, "Areas to &curves")}),
                Group("Lines", {CheckBox(kAllLinesBox, "All &Lines"),
                                CheckBox(kFreeLinesBox, "Free standin&g only")})});
}

// The mnemonic of a static label moves the focus to the next control that can take it, so each
// label has to stand right before its edit. The Stretch fills the third cell of the last row,
// which has no button.
DialogItem SelectionChoices() {
    constexpr int kWidth = 60;
    return Group("Selection",
                 {Grid(3, {Label("ID Number:"), Edit(kIdEdit, kWidth), Button(kClearIdButton, "Clear &ID"),
                           Label("&Major Attribute:"), Edit(kMajorEdit, kWidth),
                           Button(kClearAttributesButton, "Clear Attribute&s"), Label("Min&or Attribute:"),
                           Edit(kMinorEdit, kWidth), Stretch()})});
}

DialogItem ProjectionChoices() {
    return Group("Projection",
                 {RadioButton(kAlbersButton, "Al&bers"), RadioButton(kLatLongButton, "La&t/Long"),
                  RadioButton(kNoProjectionButton, "Non&e")});
}

DialogItem ReductionChoices() {
    return Group("Reduce Vertices",
                 {CheckBox(kThinAutoBox, "A&utomatically"), Static(kControlledByLabel, "Controlled by"),
                  Row({Static(kDeviationLabel, "De&viation Angle:"), Edit(kDeviationEdit, 40)})});
}

DialogTemplate Layout() {
    return {
        "DLGOPTIONSDLG", "USGS DLG Import Options",
        Row({Column({ElementChoices(), SelectionChoices(), Row({ProjectionChoices(), ReductionChoices()}),
                     CheckBox(kSynthesizeBox, "S&ynthesize IDs")}),
             OptionsButtons({Button(kDefaultsButton, "&Defaults"), Button(kFileInfoButton, "&File Info")})})};
}

class OptionsDialog {
  public:
    OptionsDialog(ImportContext& context, DlgOptions& options, std::optional<DlgTables>& tables)
        : context_(context),
          options_(options),
          tables_(tables),
          window_(context, kFileInfoButton, kInfoClosedCommand) {}

    LRESULT DlgOptionsDlgProc(const Message& message) {
        if (window_.Serves(message)) return 1;
        if (message.id == WM_INITDIALOG) {
            dialog_ = message.window;
            ShowTexts();
        } else if (message.id != WM_COMMAND || !OnCommand(message.wparam)) {
            return 0;
        }
        // This also runs after OK and Cancel. EndDialog only marks the dialog as ending, and its
        // window lasts until this procedure has returned.
        ShowFlags();
        return 1;
    }

  private:
    bool OnCommand(uint16_t command) {
        switch (command) {
            case kAlbersButton:
            case kLatLongButton:
            // The three button ids must be consecutive and in the order of kProjections. ShowFlags
            // goes the opposite way, from a projection to its button.
            case kNoProjectionButton: options_.projection = kProjections[command - kAlbersButton]; break;
            case kClearIdButton: SetDlgItemText(dialog_, kIdEdit, ""); break;
            case kClearAttributesButton:
                SetDlgItemText(dialog_, kMajorEdit, "");
                SetDlgItemText(dialog_, kMinorEdit, "");
                break;
            case kDefaultsButton: RestoreDefaults(); break;
            case kFileInfoButton: ShowFileInfo(); break;
            case IDOK: Accept(); break;
            case IDCANCEL: End(false); break;
            default: return Toggle(command);
        }
        return true;
    }

    bool Toggle(uint16_t control) {
        const auto option = std::ranges::find(kFlagOptions, control, &FlagOption::control);
        // A command from a control that is no flag, such as an edit, gets false here, and the
        // procedure then answers 0.
        if (option == std::end(kFlagOptions)) return false;
        option->Set(options_, !(options_.*option->flag));
        return true;
    }

    void ShowTexts() const {
        for (const TextOption& option : kTextOptions) {
            LimitEditText(GetDlgItem(dialog_, option.control), DlgOptions::kLongestText);
            SetDlgItemText(dialog_, option.control, options_.*option.text);
        }
    }

    void ShowFlags() const {
        for (const FlagOption& option : kFlagOptions)
            CheckDlgButton(dialog_, option.control, options_.*option.flag);
        for (const uint16_t control : {kControlledByLabel, kDeviationLabel, kDeviationEdit})
            EnableDlgItem(dialog_, control, !options_.thin_auto);

        // The extents that File Info shows are those of the projection it found chosen.
        for (const Projection projection : kProjections) {
            // Without IMPF_PROJECTION, Albers and Lat/Long are neither checked nor enabled, and
            // None is the only one on offer.
            const bool offered = projection != Projection::kNone || context_.HasFlag(IMPF_PROJECTION);
            const uint16_t button = kAlbersButton + IndexOf(projection);
            CheckDlgButton(dialog_, button, offered && projection == options_.projection);
            EnableDlgItem(dialog_, button, offered && !tables_);
        }
    }

    void RestoreDefaults() {
        const Projection chosen = options_.projection;
        options_ = {};
        // Once the tables exist, info_ holds extents computed in the chosen projection, so the
        // defaults must not replace it. ShowTexts follows because ShowFlags does not refresh the
        // edits.
        if (tables_) options_.projection = chosen;
        ShowTexts();
    }

    void Accept() {
        for (const TextOption& option : kTextOptions)
            options_.*option.text = GetDlgItemText(dialog_, option.control);
        // The texts are already in options_ by now, even if one of them is rejected. A result
        // other than 0 is the error to report, and End is then not called.
        if (const uint16_t error = options_.ParseTexts()) {
            context_.ReportImportError("dlgimp.c", error, 0, kFailingError);
        } else {
            End(true);
        }
    }

    void End(bool accepted) {
        // The File Info window goes first, because its handler reads info_ and writes into this
        // dialog's edits.
        window_.Destroy();
        EndDialog(dialog_, accepted);
    }

    void ShowFileInfo() {
        if (window_) return;
        if (!tables_) {
            context_.RunSilentPass(dialog_, LoadModuleString(DLG_GETTING_FILE_INFO, ""),
                                   [this](Source& source) { ReadFileInfo(source); });
        }
        // If the header could not be used, tables_ is still empty: no window opens, and the next
        // click reads the file again.
        if (tables_) OpenInfoDialog(window_, dialog_, info_);
    }

    void ReadFileInfo(Source& source) {
        const auto parameters = ParseDlgHeader(source);
        if (!parameters) return;
        HostSink sink(context_);
        DlgTables tables = BuildReferenceTables(source, *parameters, sink);
        // This may throw for the chosen projection. As tables_ is set only afterwards, it then
        // stays empty, and the projection buttons remain enabled for another choice.
        info_ = GatherFileInfo(tables, options_.projection);
        tables_ = std::move(tables);
    }

    ImportContext& context_;
    DlgOptions& options_;
    std::optional<DlgTables>& tables_;
    HWND dialog_{};
    // Declared before window_ and so destroyed after it, since the window's handler holds a
    // reference to this.
    DlgFileInfo info_;
    FileInfoWindow window_;
};

}  // namespace

bool RunDlgOptionsDialog(ImportContext& context, DlgOptions& options, std::optional<DlgTables>& tables) {
    OptionsDialog dialog(context, options, tables);
    return RunOptionsDialog(context, Layout(),
                            [&](const Message& message) { return dialog.DlgOptionsDlgProc(message); });
}

}  // namespace varnholt::graphicsimport::dlg
