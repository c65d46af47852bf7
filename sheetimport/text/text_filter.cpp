// VLITXT3, the import filter for delimited text. Every file passes its check.
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "runtime/import/import_dialogs.h"
#include "sheetimport/sheet_importer.h"
#include "sheetimport/text/text_reader.h"

namespace varnholt::sheetimport {
namespace {

enum : uint16_t { kDelimiterKey = 2001, kForgetKey = 2002 };
enum : uint16_t { kTabButton = 100, kSpaceButton = 102, kCommaButton = 103 };

constexpr char kCommaSeparatedExtension[] = "csv";

constexpr std::pair<uint16_t, char> kDelimiters[] = {
    {kTabButton, '\t'}, {kSpaceButton, ' '}, {kCommaButton, ','}};

// The button numbers tie this layout to kDelimiters, through which OptionsDlgProc and
// ShowDelimiter find the character for a button.
DialogTemplate OptionsLayout() {
    return {
        "TXTOPTIONSDLG", "Text Import Options",
        Row({Group("Column Delimiter", {RadioButton(kTabButton, "Tab"), RadioButton(kSpaceButton, "Space"),
                                        RadioButton(kCommaButton, "Comma")}),
             ButtonColumn(
                 {DefaultButton(IDOK, "&OK"), Button(IDCANCEL, "&Cancel"), Button(kHelpButton, "&Help")})})};
}

class TextImporter : public SheetImporter {
  public:
    using SheetImporter::SheetImporter;

    // Settles the delimiter and the quote rule that ReadCells uses later. The extension or the
    // profile gives the starting value, and the dialog, if asked for, may replace it.
    bool ReadOptions() override {
        const Options& options = context().options();
        const int flags = options.ReadProfileInt(LoadModuleString(kFlagsKey), 0);
        // What the profile says is for text that is not named as comma-separated.
        comma_separated_ = EqualsIgnoreCase(ExtensionOf(context().file_name()), kCommaSeparatedExtension);
        delimiter_ = comma_separated_ ? ',' : options.ReadOptionInt(LoadModuleString(kDelimiterKey), '\t');
        // Without this flag there is no dialog, and nothing is written back to the profile.
        if (!context().HasFlag(IMPF_OPTIONS)) return true;
        if (!RunOptionsDialog(context(), OptionsLayout(),
                              std::bind_front(&TextImporter::OptionsDlgProc, this)))
            return false;
        // A forget entry other than 0 keeps the choice for this import only. Otherwise the flags
        // go back as they were read, next to the new delimiter.
        if (options.ReadProfileInt(LoadModuleString(kForgetKey), 0) == 0) {
            options.WriteProfileText(LoadModuleString(kFlagsKey), std::to_string(flags));
            options.WriteProfileText(LoadModuleString(kDelimiterKey), std::to_string(delimiter_));
        }
        return true;
    }

    // Wide text is the one thing refused, since the reader takes single-byte characters.
    bool Check(Source& source) override { return !IsWideText(source); }
    void ReadCells(Source& source, CellSink& sink) override {
        // The quote rule follows the file's extension alone, so another delimiter chosen in the
        // dialog for a csv file does not change it.
        ReadTextCells(source, sink, static_cast<char>(delimiter_),
                      comma_separated_ ? QuoteRule::kDoubleAtFieldStart : QuoteRule::kEitherAnywhere);
    }

  private:
    LRESULT OptionsDlgProc(const Message& message) {
        if (message.id == WM_INITDIALOG) ShowDelimiter(message.window);
        // A button click has 0 in the high word of wparam, so the whole of it can be compared with
        // IDOK. Other messages are answered with 0 and change nothing.
        if (message.id != WM_COMMAND || message.wparam != IDOK) return 0;
        for (const auto& [button, delimiter] : kDelimiters) {
            // The cast keeps the code from going negative where char is signed, so that it
            // compares and saves as a plain character code.
            if (IsDlgButtonChecked(message.window, button)) delimiter_ = static_cast<uint8_t>(delimiter);
        }
        EndDialog(message.window, 1);
        return 1;
    }

    void ShowDelimiter(HWND dialog) const {
        // Tab stands in for a delimiter that has no button, such as a semicolon from the profile.
        uint16_t checked = kTabButton;
        for (const auto& [button, delimiter] : kDelimiters) {
            if (delimiter == delimiter_) checked = button;
        }
        // Clears every radio button numbered from 100 to 103 except the checked one.
        CheckRadioButton(dialog, kTabButton, kCommaButton, checked);
    }

    int delimiter_ = '\t';  // The profile may give any character's code.
    bool comma_separated_ = false;
};

constexpr StringResource kStrings[] = {
    kFlagsString, {kDelimiterKey, "Delimiter"}, {kForgetKey, kForgetOption}};

}  // namespace
}  // namespace varnholt::sheetimport

const varnholt::ImportFilter& varnholt::ThisFilter() {
    using namespace sheetimport;
    static const ImportFilter filter{
        .family = kSheetImport,
        .plugin_id = 112,
        .capability = kSheetCapability,
        .short_name = "VLITXT",
        .long_name = "ASCII Data",
        .extension = "???",
        .version_text = "1.04",
        .source_module = "txtimp",
        .SetupImport = NewImporter<TextImporter>,
        .strings = kStrings,
    };
    return filter;
}
