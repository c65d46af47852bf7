/*
 * Runs the three dialogs for columns. Each Ask function hands RunDialog a layout and a procedure
 * that receives the messages, and turns a result of 0 into no answer. They carry the answer out in
 * different ways: the width dialog in its own object, the numeric format as the result of the
 * dialog itself, and the alignment in the caller's local copy of the format. Tables of
 * FormatButton translate between radio buttons and format bits in both directions.
 */
#include "worksheet/commands/column_dialogs.h"

#include <span>

#include "worksheet/commands/dialog_parts.h"
#include "worksheet/shell/fields.h"
#include "worksheet/window/strings.h"
#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {
namespace {

// A radio button that stands for a bit of the format. Of a table of them, the first whose bit a format has
// is checked, and otherwise the last.
struct FormatButton {
    uint16_t id;
    // A bit of 0 never matches a format, so a button that stands for no bit has to be the last of
    // its table.
    FormatWord bit;
};

void CheckFormatButton(HWND dialog, std::span<const FormatButton> buttons, FormatWord format) {
    const auto applies = [&](const FormatButton& button) { return (format & button.bit) != 0; };
    // The search leaves out the last entry, so a failed search ends on that entry and not beyond
    // the table. The table must not be empty.
    CheckDlgButton(dialog, std::find_if(buttons.begin(), buttons.end() - 1, applies)->id, true);
}

// The inverse of CheckFormatButton, with the same fallback to the last button.
FormatWord CheckedFormatBit(HWND dialog, std::span<const FormatButton> buttons) {
    const auto checked = [&](const FormatButton& button) { return IsDlgButtonChecked(dialog, button.id); };
    return std::find_if(buttons.begin(), buttons.end() - 1, checked)->bit;
}

class WidthDialog {
  public:
    static DialogTemplate Layout() {
        return CommandDialog(
            10174, "Column Width",
            Column({Row({Static(kLabel, "&Width:"), SteppedField(kWidth, kUpDown, 28), Stretch()}),
                    Column({RadioButton(kSet, "&Set Column Widths"), RadioButton(kHide, "&Hide Columns"),
                            RadioButton(kUnhide, "&Unhide Columns")})}));
    }

    LRESULT WKSCOLWIDDLGPROC(const Message& message) {
        const HWND dialog = message.window;
        if (message.id == WM_INITDIALOG) Open(dialog);
        if (message.id == WM_VSCROLL) UpDownStepLong(dialog, kWidth, message.wparam, 1, kWidestColumn);
        // The ids from kSet to kUnhide are consecutive, so the range takes in just the three radio
        // buttons. A new id must not be put between them.
        if (message.id == WM_COMMAND && message.wparam >= kSet && message.wparam <= kUnhide) {
            for (const uint16_t id : {kLabel, kWidth, kUpDown})
                EnableDlgItem(dialog, id, message.wparam == kSet);
        }
        // When Read refuses the width, the dialog stays open for another try.
        if (IsCommand(message, IDOK) && Read(dialog)) EndDialog(dialog, IDOK);
        return message.id == WM_INITDIALOG;
    }

    // Holds the starting width at first and the answer after a successful Read.
    WidthChange change;
    bool may_hide;

  private:
    enum : uint16_t { kWidth = 100, kUpDown, kSet, kHide, kUnhide, kLabel };

    void Open(HWND dialog) const {
        SetDlgItemInt(dialog, kWidth, change.width);
        StepWithArrowKeys(dialog, kWidth);
        CheckDlgButton(dialog, kSet, true);
        // kHide stays disabled when hiding is not allowed, which is what keeps Read from answering
        // with it.
        EnableDlgItem(dialog, kHide, may_hide);
    }

    // A field that is disabled cannot be put right, and does not matter.
    bool Read(HWND dialog) {
        if (!IsDlgButtonChecked(dialog, kSet)) {
            change.action = IsDlgButtonChecked(dialog, kHide) ? WidthChange::kHide : WidthChange::kUnhide;
            return true;
        }
        // Text that is not a number becomes 0 and so fails the same test as a width that is too
        // small.
        const int width = GetDlgItemInt(dialog, kWidth).value_or(0);
        if (width < 1 || width > kWidestColumn) {
            return ReportFieldError(kWindowModule, dialog, kWidth, IDS_BAD_WIDTH, kWidestColumn);
        }
        // The action needs no change here: it starts as kSetWidth, and only a Read that closes the
        // dialog alters it. The cast relies on kWidestColumn being at most 255.
        change.width = static_cast<uint8_t>(width);
        return true;
    }
};

std::string SampleFormatText(FormatWord format) {
    // A general format counts all its significant digits, of which one stands before the point.
    // General with 7 digits thus gives d.ddddddE+dd, while currency with thousands and 2 digits
    // gives $d,ddd.dd.
    const int decimals = (format & FW_DIGITS) - (format & FW_GENERAL ? 1 : 0);
    std::string sample = format & FW_CURRENCY ? "$d" : "d";
    // Separators are shown only for fixed and currency, even if the box is checked for another
    // kind.
    if (format & FW_THOUSANDS && format & (FW_FIXED | FW_CURRENCY)) sample += ",ddd";
    if (decimals > 0) sample += '.' + std::string(decimals, 'd');
    if (format & (FW_EXPONENTIAL | FW_GENERAL)) sample += "E+dd";
    return sample + "   ";
}

// Keeps its working state in the controls and not in the object, since AskNumericFormat makes a
// new object for every message. Only the starting format is carried along.
class FormatDialog {
  public:
    static DialogTemplate Layout() {
        const DialogItem kinds =
            Group("Type", {RadioButton(kFixed, "&Fixed"), RadioButton(kExponential, "&Exponential"),
                           RadioButton(kGeneral, "&General"), RadioButton(kCurrency, "C&urrency")});
        const DialogItem digits =
            Group("Number of &Digits", {SteppedField(kDigits, kUpDown, 28), Static(kFirstLabel, {}, 64),
                                        Static(kSecondLabel, {}, 64), Stretch()});
        return CommandDialog(10175, "Numeric Format",
                             Column({Row({kinds, digits}), CheckBox(kThousands, "&Thousands"),
                                     Group("Sample", {Static(kSample, {}, 0, SS_RIGHT)})}));
    }

    // Ends with the format, which is never 0.
    LRESULT WKSFMTDLGPROC(const Message& message) const {
        const HWND dialog = message.window;
        if (message.id == WM_INITDIALOG) Open(dialog);
        if (message.id == WM_VSCROLL)
            UpDownStepLong(dialog, kDigits, message.wparam, LeastDigits(dialog), kMostDigits);
        // A general format needs at least one significant digit. This comes before the sample is
        // rebuilt, so that choosing General at 0 digits does not show an invalid entry.
        if (IsCommand(message, kGeneral) && GetDlgItemInt(dialog, kDigits).value_or(0) == 0) {
            SetDlgItemInt(dialog, kDigits, 1);
        }
        // The range covers the kinds, the thousands box and the digits field, which is everything
        // the sample depends on. Ids added to either enumeration must respect it.
        if (message.id == WM_COMMAND && message.wparam >= kFixed && message.wparam <= kDigits)
            ShowSample(dialog);
        if (IsCommand(message, IDOK)) Accept(dialog);
        return message.id == WM_INITDIALOG;
    }

    // Fills the controls at the start, and gives back the digits after a bad entry.
    FormatWord present;

  private:
    enum : uint16_t { kFixed = 101, kExponential, kGeneral, kCurrency };
    enum : uint16_t { kThousands = 106, kDigits, kUpDown, kSample, kFirstLabel, kSecondLabel };

    // The order decides when a format has several of these bits: currency wins over fixed. Each
    // bit is nonzero, so even a format with 0 digits differs from the 0 that stands for Cancel.
    static constexpr FormatButton kKinds[] = {
        {kCurrency, FW_CURRENCY}, {kFixed, FW_FIXED}, {kExponential, FW_EXPONENTIAL}, {kGeneral, FW_GENERAL}};

    static int LeastDigits(HWND dialog) { return IsDlgButtonChecked(dialog, kGeneral) ? 1 : 0; }

    static std::optional<FormatWord> Read(HWND dialog) {
        const std::optional<int> digits = GetDlgItemInt(dialog, kDigits);
        // The upper limit of 9 also keeps the digits within the four bits of FW_DIGITS, clear of
        // the flags they are combined with.
        if (!digits || *digits < LeastDigits(dialog) || *digits > kMostDigits) return {};
        // Two digits, Fixed and Thousands give 0x0002 | 0x8000 | 0x0400 = 0x8402.
        return *digits | CheckedFormatBit(dialog, kKinds) |
               (IsDlgButtonChecked(dialog, kThousands) ? FW_THOUSANDS : 0);
    }

    static void ShowSample(HWND dialog) {
        const std::optional<FormatWord> format = Read(dialog);
        const bool general = IsDlgButtonChecked(dialog, kGeneral);
        SetDlgItemText(dialog, kSample, format ? SampleFormatText(*format) : "Invalid Entry!  ");
        SetDlgItemText(dialog, kFirstLabel, general ? "(Total)" : "(After Decimal");
        SetDlgItemText(dialog, kSecondLabel, general ? "" : "   Point)");
    }

    void Open(HWND dialog) const {
        CheckFormatButton(dialog, kKinds, present);
        CheckDlgButton(dialog, kThousands, present & FW_THOUSANDS);
        SetDlgItemInt(dialog, kDigits, present & FW_DIGITS);
        // Has to come last, because it reads the format back from the controls set above.
        ShowSample(dialog);
    }

    void Accept(HWND dialog) const {
        if (const std::optional<FormatWord> format = Read(dialog)) return EndDialog(dialog, *format);
        // The lowest number allowed depends on the kind that is checked, so it is passed to the
        // message. The dialog stays open, with the starting digits put back.
        ReportError(kWindowModule, IDS_BAD_DIGITS, LeastDigits(dialog));
        SetDlgItemInt(dialog, kDigits, present & FW_DIGITS);
        FocusField(dialog, kDigits);
    }
};

enum : uint16_t { kLeftButton = 102, kRightButton, kCentreButton };
// Left is the absence of both bits, so it comes last and serves as the fallback.
constexpr FormatButton kAlignments[] = {
    {kRightButton, FW_RIGHT}, {kCentreButton, FW_CENTRE}, {kLeftButton, 0}};

// `format` comes in as the column's whole format and is replaced by the alignment bits alone, but
// only on OK.
LRESULT WKSALIGNDLGPROC(const Message& message, FormatWord& format) {
    if (message.id == WM_INITDIALOG) CheckFormatButton(message.window, kAlignments, format);
    if (IsCommand(message, IDOK)) {
        format = CheckedFormatBit(message.window, kAlignments);
        EndDialog(message.window, IDOK);
    }
    return message.id == WM_INITDIALOG;
}

}  // namespace

std::optional<WidthChange> AskColumnWidth(const WksDoc& document, HWND owner, uint8_t width, bool may_hide) {
    WidthDialog dialog{{WidthChange::kSetWidth, width}, may_hide};
    const auto procedure = [&](const Message& message) { return dialog.WKSCOLWIDDLGPROC(message); };
    // The procedure refers to the local dialog object, which stays alive because the answer is
    // read only after RunDialog has returned.
    return RunDialog(document, owner, WidthDialog::Layout(), procedure) ? std::optional(dialog.change)
                                                                        : std::nullopt;
}

std::optional<FormatWord> AskNumericFormat(const WksDoc& document, HWND owner, FormatWord format) {
    const auto procedure = [&](const Message& message) {
        return FormatDialog{format}.WKSFMTDLGPROC(message);
    };
    const int chosen = RunDialog(document, owner, FormatDialog::Layout(), procedure);
    // The result of the dialog is the format word itself.
    return chosen ? std::optional<FormatWord>(chosen) : std::nullopt;
}

std::optional<FormatWord> AskTextAlignment(const WksDoc& document, HWND owner, FormatWord format) {
    const DialogTemplate layout = CommandDialog(
        10176, "Text Alignment",
        Group("Alignment", {RadioButton(kLeftButton, "&Left"), RadioButton(kCentreButton, "&Center"),
                            RadioButton(kRightButton, "&Right")}));
    const auto procedure = [&](const Message& message) { return WKSALIGNDLGPROC(message, format); };
    // The format cannot double as the result here: left alignment is 0 and would look like Cancel.
    return RunDialog(document, owner, layout, procedure) ? std::optional(format) : std::nullopt;
}

}  // namespace varnholt::worksheet
