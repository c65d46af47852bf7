/*
 * Builds Setup's dialogs from one table of pages and runs them for the toolkit. RunSetupDialog
 * finds a page by number, has LayoutOf turn it and the procedure's name into rows of controls, and
 * waits until a button closes the dialog. Values pass through the toolkit's symbols: EditTextIn,
 * RadioDefault and EditFocus are read as it opens, and EditTextOut, ButtonChecked and DLGEVENT are
 * there for the caller afterwards. CopyProgress takes its text from the same table but does not
 * wait, so the gauge moves and Cancel is noticed only through calls of Show.
 */
#include "platform/toolkit/toolkit_dialogs.h"

#include "platform/kernel/modules.h"
#include "platform/kernel/text.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_loop.h"
#include "platform/windowing/painting.h"

namespace platform::toolkit {
namespace {

// IDOK is 1 and IDCANCEL 2, so one comparison with kExit picks out the buttons that close a
// dialog, and kHelp, 4, stays outside it. The two choices must remain neighbours, since
// CheckRadioButton takes them as a range.
enum : uint16_t { kExit = 3, kHelp, kEdit = 100, kFirstChoice, kSecondChoice, kFileName, kGauge, kDetail };
constexpr char kGaugeClass[] = "SetupGauge";
constexpr int kTextWidth = 190;

struct Page {
    int id;
    const char* caption;
    const char* text;
    bool can_cancel = false;
    // The label of the second radio button. Null leaves out both.
    const char* second_choice = nullptr;
    const char* detail = nullptr;  // A symbol whose value, where it has one, follows the text.
};

// FindPage takes the first match, so an id may occur only once; the order of the pages does not
// matter.
constexpr Page kPages[] = {
    {100, "Welcome",
     "Setup installs Tessary and the Varnholt libraries for you.\n\nChoose Continue to begin."},
    {200, "Exit Setup",
     "Tessary is not installed yet. Choose Exit to leave Setup all the same, or Continue to go on."},
    {300, "Destination",
     "Setup installs into this directory. Drive C: is the package's own home; you can also type any full "
     "path.",
     true},
    {400, "Setup Failed",
     "Tessary has not been installed completely. The file VLSETUP.LOG in the Windows directory of drive C: "
     "keeps each step of this run.",
     true, nullptr, kFailureSymbol},
    {700, "Setup Done",
     "Tessary is installed. You find it among your applications, under Varnholt.\n\nChoose Cancel to keep "
     "this run's log in C:\\WINDOWS\\VLSETUP.LOG.",
     true},
    {900, "Help",
     "Continue goes to the next step and Cancel to the one before. Exit leaves Setup.\n\nThe destination is "
     "made if it does not exist, but its parent directory must."},
    {1000, "Destination", "That is the directory from which Setup runs. Choose another one.", true},
    {1100, "Destination",
     "That directory exists. Choose Continue to install into it, or Cancel to choose another one.", true},
    {1200, "Destination",
     "That directory cannot be made. Its parent must exist, and you must be allowed to write there.", true},
    {1300, "Copying",
     "Setup is copying the worksheet, the import filters, the fonts and the imaging library."},
    {1400, "Close Tessary",
     "Tessary runs from the destination. While it runs it keeps the files it started with, and would meet "
     "the "
     "new ones beside them. Close every copy of it, then choose Continue; nothing has been replaced yet.",
     false, nullptr, kRunningSymbol},
    {1500, "Kind of Installation", "The destination is on a network drive.", false,
     "S&erver: for workstations to run Setup and Tessary from"},
    {1510, "Kind of Installation", "Setup runs from a server installation.", false,
     "&Workstation: leave the programs on the server"},
    {1600, "Setup Done",
     "The server installation is complete. Run VLSETUP from it on each workstation.\n\nChoose Cancel to keep "
     "this run's log in C:\\WINDOWS\\VLSETUP.LOG.",
     true},
    {1700, "Destination",
     "Tessary is installed there already. Choose Continue to replace it and its settings, or Cancel to "
     "choose another directory.",
     true},
    {1800, "WIN.INI",
     "Setup has entered Tessary's directory in WIN.INI, and kept any former file as WININI.BAK.", true},
    {6300, "Not Enough Room",
     "These drives need that many more bytes. Free some room, or choose another directory.", true},
    {6400, "Destination", "That is not the full path of a directory.", true},
};

const Page* FindPage(int id) {
    const auto* page = std::ranges::find(kPages, id, &Page::id);
    return page == std::end(kPages) ? nullptr : page;
}

DialogItem Paragraph(std::string text) {
    return Static(kNoId, std::move(text), kTextWidth, SS_WRAP | SS_NOPREFIX);
}

// The page decides on the detail, the choices and Cancel, the procedure's name on the edit field,
// the file list and Exit. A name that is not tested here adds no row and keeps Exit.
DialogTemplate LayoutOf(Toolkit& toolkit, const Page& page, std::string_view procedure, bool has_help) {
    std::vector<DialogItem> rows = {Paragraph(page.text)};
    // Indexing adds an empty entry for a symbol that was never set, so toolkit cannot be const
    // here, and unset and empty both mean no detail.
    if (page.detail && !toolkit.symbols[page.detail].empty())
        rows.push_back(Static(kDetail, toolkit.symbols[page.detail], kTextWidth, SS_WRAP | SS_NOPREFIX));
    if (procedure == "FEditDlgProc")
        rows.push_back(Row({Label("&Directory:"), Edit(kEdit, kTextWidth * 3 / 4)}));
    if (page.second_choice)
        rows.push_back(Column({RadioButton(kFirstChoice, "&Standard: everything for this computer"),
                               RadioButton(kSecondChoice, page.second_choice)}));
    if (procedure == "FInfoTDlgProc") {
        for (const std::string& item : toolkit.lists["InfoItemsText"])
            rows.push_back(Static(kFileName, item));
    }
    std::vector<DialogItem> buttons = {DefaultButton(IDOK, "&Continue")};
    if (page.can_cancel) buttons.push_back(Button(IDCANCEL, "Cancel"));
    if (procedure != "FInfo0DlgProc" && procedure != "FInfoTDlgProc")
        buttons.push_back(Button(kExit, "E&xit"));
    if (has_help) buttons.push_back(Button(kHelp, "&Help"));
    rows.push_back(ButtonRow(std::move(buttons)));
    return {std::to_string(page.id), page.caption, Column(std::move(rows))};
}

// The share done comes from the window property Percent, which CopyProgress::Show sets: a client
// area 380 wide is filled up to 95 at 25 percent.
LRESULT GaugeProcedure(const Message& message) {
    if (message.id != WM_PAINT) return DefWindowProc(message);
    const PaintDC paint(message.window);
    const RECT area = GetClientRect(message.window);
    FillRect(paint.get(), {0, 0, MulDiv(area.right, GetProp(message.window, "Percent"), 100), area.bottom},
             GetStockObject(GRAY_BRUSH));
    return 0;
}

}  // namespace

bool IsSetupDialog(int id) { return FindPage(id) != nullptr; }

bool RunSetupDialog(Toolkit& toolkit, int id, std::string_view procedure, int help_id) {
    const Page* page = FindPage(id);
    if (!page) return false;
    auto& symbols = toolkit.symbols;
    const int pressed = DialogBox(
        GetProgramModule(), LayoutOf(toolkit, *page, procedure, help_id != 0), toolkit.frame(),
        [&](const Message& message) {
            const HWND dialog = message.window;
            if (message.id == WM_INITDIALOG) {
                SetDlgItemText(dialog, kEdit, symbols["EditTextIn"]);
                // Only the exact value 2 selects the second choice; an unset symbol selects the
                // first.
                CheckRadioButton(dialog, kFirstChoice, kSecondChoice,
                                 symbols["RadioDefault"] == "2" ? kSecondChoice : kFirstChoice);
                // The dialog's own focus would select the text.
                if (const HWND edit = GetDlgItem(dialog, kEdit); edit && symbols["EditFocus"] == "END") {
                    SetFocus(edit);
                    // False keeps the focus just set; true would let the dialog place it itself.
                    return false;
                }
            } else if (message.id == WM_COMMAND && message.wparam == kHelp && FindPage(help_id)) {
                // The dialog stays open beneath the box. A help number without a page does not get
                // here, and the next branch refuses it too, as kHelp is greater than kExit, so the
                // press does nothing.
                MessageBox(dialog, FindPage(help_id)->text, FindPage(help_id)->caption, MB_ICONASTERISK);
            } else if (message.id == WM_COMMAND && message.wparam <= kExit) {
                // A path is UTF-8 on disk.
                if (GetDlgItem(dialog, kEdit))
                    symbols["EditTextOut"] = TextToUtf8(GetDlgItemText(dialog, kEdit));
                // Cancel and Exit write these symbols too, so only DLGEVENT tells whether the user
                // confirmed them.
                symbols["ButtonChecked"] = IsDlgButtonChecked(dialog, kFirstChoice) ? "1" : "2";
                EndDialog(dialog, message.wparam);
            }
            return message.id == WM_INITDIALOG;
        });
    // A result of 0 or less also reads CANCEL, but the answer is then false.
    symbols["DLGEVENT"] = pressed == IDOK ? "CONTINUE" : pressed == kExit ? "EXIT" : "CANCEL";
    return pressed > 0;
}

CopyProgress::CopyProgress(HWND frame, int billboard) {
    RegisterClass({GetProgramModule(), kGaugeClass, GaugeProcedure, 0, {}, kWhite});
    const Page* page = FindPage(billboard);
    const DialogTemplate layout{std::to_string(billboard), "Copying",
                                Column({Paragraph(page ? page->text : ""), Static(kFileName),
                                        Control(kGaugeClass, kGauge, kTextWidth, 10, WS_BORDER),
                                        ButtonRow({Button(IDCANCEL, "Cancel")})}),
                                WS_VISIBLE};
    // The hook keeps a pointer to this object, which must therefore stay where it is while the
    // dialog exists. cancelled_ is declared before dialog_, so it is set up before the first
    // message can arrive.
    dialog_ = OwnedWindow(CreateDialog(GetProgramModule(), layout, frame, [this](const Message& message) {
        cancelled_ = cancelled_ || (message.id == WM_COMMAND && message.wparam == IDCANCEL);
        return message.id == WM_INITDIALOG;
    }));
}

bool CopyProgress::Show(std::string_view file, size_t done, size_t total) {
    const HWND gauge = GetDlgItem(dialog_.get(), kGauge);
    SetDlgItemText(dialog_.get(), kFileName, file);
    // Multiplying first keeps the fraction: 3 of 8 gives 300 / 8 = 37, where 3 / 8 would already
    // be 0. total must not be 0.
    SetProp(gauge, "Percent", done * 100 / total);
    InvalidateRect(gauge, nullptr, true);
    // The repaint and a press of Cancel are handled in here, so the answer already counts a press
    // that was still waiting.
    DispatchWaitingMessages();
    return !cancelled_;
}

}  // namespace platform::toolkit
