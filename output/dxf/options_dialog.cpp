/*
 * Shows the export options in a modal dialog and returns the edited copy. AskOptions runs an
 * OptionsDialog, whose Handle receives the messages: Init fills the controls, Command reacts to
 * the buttons, and Accept reads the controls back. The switches live in the controls until Accept,
 * whereas options_.scaling follows what the edits were last filled with. The caller's own options
 * are never changed.
 */
#include "output/dxf/options_dialog.h"

#include "output/dxf/dxf_strings.h"
#include "output/output_family.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/format_text.h"
#include "runtime/locator.h"
#include "runtime/numbers.h"

namespace varnholt::output::dxf {
namespace {

// The eight scaling edits take the ids from 200 on, in the order of ScalingValue, so the loops
// below can compute an id from a value.
enum : uint16_t {
    kAsciiButton = 100,
    kBinaryButton,
    kApplicationButton,
    kSavedButton,
    kSaveScalingBox,
    kSameStyleBox,
    kSameColourBox,
    kSameWidthBox,
    kTextAsLinesBox,
    kFirstScalingEdit = 200,
    kDefaultsButton = 400,
};

// The button that is checked while a switch is on.
constexpr struct {
    uint16_t id;
    // Binary and Saved are absent because they have no switch of their own: each stands for the
    // other button's switch being off. ShowSwitches checks them separately, and ShownSwitches need
    // not read them.
    Switches which;
} kSwitchButtons[] = {
    {kAsciiButton, kFormatAscii},        {kApplicationButton, kScalingSourceApp},
    {kSaveScalingBox, kSaveScalingInfo}, {kSameColourBox, kAllColorsSame},
    {kSameStyleBox, kAllStylesSame},     {kSameWidthBox, kAllWidthsSame},
    {kTextAsLinesBox, kAllTextToLines},
};

// The id follows the value, so the layout may place the edits in any order without upsetting
// ShowScaling and ShownScaling.
DialogItem ScalingEdit(ScalingValue value) { return Edit(kFirstScalingEdit + uint16_t(value), 48); }

DialogItem ScalingGroup() {
    return Group("Scaling",
                 {Row({Label("Source:"), RadioButton(kApplicationButton, "A&pplication"),
                       RadioButton(kSavedButton, "&Saved"), Stretch(),
                       CheckBox(kSaveScalingBox, "Sa&ve scaling info")}),
                  Grid(5, {Stretch(), Label("Page X"), Label("Page Y"), Label("DXF X"), Label("DXF Y"),  //
                           Label("&Lower left:"), ScalingEdit(kPageLeft), ScalingEdit(kPageBottom),
                           ScalingEdit(kDxfLeft), ScalingEdit(kDxfBottom),  //
                           Label("&Upper right:"), ScalingEdit(kPageRight), ScalingEdit(kPageTop),
                           ScalingEdit(kDxfRight), ScalingEdit(kDxfTop)})});
}

DialogTemplate Layout(const ExportSession& session) {
    const DialogItem format = Group("File Format", {RadioButton(kAsciiButton, "&ASCII"),
                                                    RadioButton(kBinaryButton, "&Binary"), Stretch()});
    const DialogItem lines = Group(
        "Lines and Text",
        {CheckBox(kSameColourBox, "All lines same &color"), CheckBox(kSameStyleBox, "All lines same st&yle"),
         CheckBox(kSameWidthBox, "All lines same &width"), CheckBox(kTextAsLinesBox, "All &text as lines")});
    return {"DXFOPTIONSDLG",
            FormatText("%s Export - %s", FieldText(session.request().identity.name),
                       CopyFileNamePart(session.file_name())),
            Column({Row({format, lines}), ScalingGroup(),
                    ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel"),
                               Button(kDefaultsButton, "&Defaults"), Button(kHelpButton, "&Help")})})};
}

// Gives six significant digits, so 1234567 becomes 1.23457E+06. ShownScaling compares against this
// same text, so both must use this one function.
std::string ScalingText(float value) { return FormatText("%lG", value); }

class OptionsDialog {
  public:
    OptionsDialog(const CallerInstance& caller, const ExportSession& session, const Options& source,
                  const DxfOptions& options)
        : caller_(caller), session_(session), source_(source), options_(options) {}

    const DxfOptions& options() const { return options_; }

    // The result tells the dialog whether the message was handled; for WM_INITDIALOG it tells
    // whether the default focus is to be set.
    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_INITDIALOG: return Init(message.window);
            case WM_COMMAND: return Command(message.wparam);
            case WM_SYSCOMMAND: return SystemCommand(message.wparam);
            default: return false;
        }
    }

  private:
    bool Init(HWND dialog) {
        dialog_ = dialog;
        AppendSystemMenu(dialog_, kAboutCommand, LoadModuleString(kAboutItem, ""));
        // The switches and the scaling are shown before the host is told of the dialog, so its
        // callback finds the controls filled.
        ShowSwitches(options_.switches);
        ShowScaling();
        PlaceWindow(caller_.owner, dialog_);
        return session_.AnnounceDialog(dialog_);
    }

    bool SystemCommand(uint16_t id) const {
        if (id == kAboutCommand) session_.ShowAbout(dialog_);
        return id == kAboutCommand;
    }

    // The 16-bit parameter keeps the control id and drops the notification code in the high word
    // of wparam.
    bool Command(uint16_t id) {
        switch (id) {
            // The fall-through matters: the default switches select the application as source, so
            // the edits must be reloaded from the request.
            case kDefaultsButton: ShowSwitches(kDefaultSwitches); [[fallthrough]];
            case kApplicationButton:
            case kSavedButton: ReloadScaling(); break;
            case kHelpButton: ShowHelp(dialog_); break;
            case IDOK: Accept(); break;
            // False makes DialogBox return 0, which AskOptions turns into no options.
            case IDCANCEL: EndDialog(dialog_, false); break;
            default: return false;
        }
        return true;
    }

    void ShowSwitches(Switches switches) const {
        for (const auto& [id, which] : kSwitchButtons) CheckDlgButton(dialog_, id, switches & which);
        CheckDlgButton(dialog_, kBinaryButton, !(switches & kFormatAscii));
        CheckDlgButton(dialog_, kSavedButton, !(switches & kScalingSourceApp));
    }

    Switches ShownSwitches() const {
        Switches switches = 0;
        for (const auto& [id, which] : kSwitchButtons) {
            if (IsDlgButtonChecked(dialog_, id)) switches |= which;
        }
        return switches;
    }

    void ShowScaling() const {
        for (int value = 0; value < kScalingValueCount; ++value)
            SetDlgItemText(dialog_, kFirstScalingEdit + value, ScalingText(options_.scaling[value]));
    }

    // The edits show six digits, too few for a map's coordinates, so one that was left alone keeps its value.
    ScalingRectangle ShownScaling() const {
        // Starts from the values behind the edits, not from their text. This holds only while
        // options_.scaling is what ShowScaling last displayed, so whoever changes one must refresh
        // the other.
        ScalingRectangle scaling = options_.scaling;
        for (int value = 0; value < kScalingValueCount; ++value) {
            const std::string text = GetDlgItemText(dialog_, kFirstScalingEdit + value);
            // A stored 123456.79 shows as 123457. While the edit still reads 123457 the stored
            // value stays; any other text is parsed and replaces it.
            if (text != ScalingText(scaling[value])) scaling[value] = TextToDouble(text);
        }
        return scaling;
    }

    void ReloadScaling() {
        // The source is taken from the buttons as they stand now, not from options_.switches,
        // which still holds the old choice. Numbers typed into the edits are overwritten.
        options_.scaling = ReadScaling(source_, session_.request(), ShownSwitches());
        ShowScaling();
    }

    void Accept() {
        const ScalingRectangle scaling = ShownScaling();
        // A rectangle that yields no mapping is reported and the dialog stays open, with options_
        // untouched so that the edits can still be compared with it.
        if (!MappingOf(scaling, session_.request())) return ReportError(caller_, {"dxfcom", kEmptyScaling});
        options_ = {ShownSwitches(), scaling};
        EndDialog(dialog_, true);
    }

    const CallerInstance& caller_;
    const ExportSession& session_;
    const Options& source_;
    DxfOptions options_;
    HWND dialog_{};
};

}  // namespace

std::optional<DxfOptions> AskOptions(const CallerInstance& caller, const ExportSession& session,
                                     const Options& source, const DxfOptions& options) {
    OptionsDialog dialog(caller, session, source, options);
    const int result = DialogBox(LibraryInstance(), Layout(session), caller.owner,
                                 [&](const Message& message) { return dialog.Handle(message); });
    // A negative result means that the dialog could not be run, which must not pass for Cancel.
    if (result < 0) throw OutputError("dxfcom", kMissingResource);
    return result ? std::optional(dialog.options()) : std::nullopt;
}

}  // namespace varnholt::output::dxf
