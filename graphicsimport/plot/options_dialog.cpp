/*
 * Lets the user change the sixteen pens of a plot in a palette where a pen has a label cell with
 * its width and a sample cell with its line. Messages reach OptionsDialog::DlgProc, which offers
 * them first to the File Info window and then handles its own commands and the palette's
 * notifications. Edits go straight into the caller's PlotSetup, so after Cancel they are still
 * there and only the false result tells the caller. The File Info window reads the plot once, and
 * a click in its list of used pens selects that pen in the palette.
 */
#include "graphicsimport/plot/options_dialog.h"

#include "graphicsimport/dialog_parts.h"
#include "graphicsimport/file_info_window.h"
#include "graphicsimport/host_sink.h"
#include "graphicsimport/plot/pen_options.h"
#include "graphicsimport/plot/plot_strings.h"
#include "platform/kernel/text.h"
#include "runtime/format_text.h"
#include "runtime/import/import_dialogs.h"

namespace varnholt::graphicsimport::plot {
namespace {

// ExtentsBlock gets kFirstExtent as its first id, and 110 to 113 are all the ids free before
// kPensUsedList.
enum : uint16_t {
    kDefaultPensButton = 100,
    kPalette,
    kFileInfoButton,

    kFirstExtent = 110,
    kPensUsedList = 114,

    kWidthEdit = 120,
};

DialogTemplate OptionsLayout() {
    return {"PLTOPTIONSDLG", "Linecast Import Options",
            Row({EntryPalette(kPalette, "WIDTH (in.)", "STYLE"),
                 OptionsButtons(
                     {Button(kDefaultPensButton, "&Default Pens"), Button(kFileInfoButton, "&File Info")})})};
}

DialogTemplate WidthLayout() {
    return {"PLTWIDTHDLG", "Pen Width",
            Column({Row({Label("&Width (in.):"), Edit(kWidthEdit, 40)}),
                    ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})})};
}

DialogTemplate InfoLayout() {
    return {"PLTINFODLG", "File Info",
            Column({ExtentsBlock(kFirstExtent), Label("Pens Used:"), ListBox(kPensUsedList, 80, 60),
                    ButtonRow({DefaultButton(IDCANCEL, "Close")})})};
}

// Cuts the six decimals of %lf to two without rounding: 0.25 is printed as 0.250000 and shown as
// 0.25, and 0.129 is shown as 0.12.
std::string WidthText(const LineAttributes& pen) { return FormatText("%lf", pen.width).substr(0, 4); }

// Closes the width dialog only when the text holds a valid width. Otherwise the pen keeps its
// width and the dialog stays open.
void AcceptWidth(HWND dialog, LineAttributes& pen) {
    const std::string text = GetDlgItemText(dialog, kWidthEdit);
    const std::string_view trimmed = Trim(text);
    // An empty field is passed over without a message.
    if (trimmed.empty()) return;
    // A comma does not end the number: "0,25" is refused instead of being taken for 0.
    if (const auto width = ParsePenWidth(trimmed.substr(0, trimmed.find_first_of(" \t")))) {
        pen.width = *width;
        return EndDialog(dialog, 1);
    }
    MessageBeep(MB_ICONASTERISK);
    MessageBox(dialog, LoadModuleString(PLT_BAD_WIDTH, "Value must be a number between 0.0 and 0.5"),
               LoadModuleString(PLT_INVALID_VALUE, ""), MB_ICONASTERISK);
}

class OptionsDialog {
  public:
    OptionsDialog(ImportContext& context, PlotSetup& setup)
        : context_(context), setup_(setup), info_(context, kFileInfoButton) {}

    LRESULT DlgProc(const Message& message) {
        // The File Info window stays open beside this dialog, so its messages arrive here too and
        // must be taken out before the switch.
        if (info_.Serves(message)) return 1;
        switch (message.id) {
            case WM_INITDIALOG:
                // Palette() looks the control up in dialog_, so this has to be set before the next
                // line.
                dialog_ = message.window;
                SetUpEntryPalette(Palette(), kPenCount);
                return 1;
            case WM_COMMAND: return OnCommand(message.wparam);
            // The palette sends its notifications under its own control id as the message id, with
            // the PLN code in wparam and, for an activation, the cell in lparam.
            case kPalette: OnPalette(message); return 1;
            default: return 0;
        }
    }

  private:
    HWND Palette() const { return GetDlgItem(dialog_, kPalette); }

    bool OnCommand(uint16_t command) {
        switch (command) {
            case kDefaultPensButton:
                // All sixteen pens are replaced, not just the selected one, and the palette is set
                // up again to show them.
                setup_.pens = BuiltInPens();
                SetUpEntryPalette(Palette(), kPenCount);
                return true;
            case kFileInfoButton: ShowFileInfo(); return true;
            case IDOK:
            case IDCANCEL:
                // The info window has this dialog as its parent and calls back into this object,
                // so it goes first.
                info_.Destroy();
                EndDialog(dialog_, command == IDOK);
                return true;
            default: return false;
        }
    }

    void OnPalette(const Message& message) {
        switch (message.wparam) {
            // The begin and end calls bracket the cells of one paint and carry no device context,
            // rectangle or pen.
            case PLN_PAINTBEGIN: return DrawLineSample(kLineSampleBegin);
            case PLN_DRAWITEM: return DrawCell(PaletteDrawItemOf(message));
            case PLN_PAINTEND: return DrawLineSample(kLineSampleEnd);
            case PLN_ACTIVATE: return EditCell(message.lparam);
        }
    }

    void DrawLineSample(uint16_t code, HDC dc = {}, const RECT* rect = nullptr,
                        const LineAttributes* pen = nullptr) const {
        // The host may offer no sample drawing. The sample cells then stay undrawn, while the
        // labels still show.
        if (const auto draw = context_.graphics_host().DrawLineSample) draw(code, Palette(), dc, rect, pen);
    }

    void DrawCell(const PaletteDrawItem& cell) const {
        // A label cell and a sample cell lead to the same entry, which counts from 0. The label
        // shows entry 2 as pen 3.
        const int entry = EntryOfCell(cell.index);
        const LineAttributes& pen = setup_.pens.at(entry);
        if (IsSampleCell(cell.index)) return DrawLineSample(kLineSampleDraw, cell.dc, &cell.rect, &pen);
        DrawLabelCell(cell, FormatText(LoadModuleString(PLT_PEN_LABEL, ""), entry + 1), WidthText(pen));
    }

    void EditCell(int cell) {
        const int entry = EntryOfCell(cell);
        LineAttributes& pen = setup_.pens.at(entry);
        if (IsSampleCell(cell)) {
            // Without a line dialog in the host, or when that dialog reports no change, there is
            // nothing to redraw.
            const auto edit = context_.graphics_host().LineAttributeDialog;
            if (!edit || !edit(dialog_, &pen)) return;
        } else {
            EditWidth(pen);
        }
        // Both cells are redrawn whichever was edited, because a new width shows in the label and
        // can alter the sample as well.
        SendMessage(Palette(), PLM_REDRAW, LabelCellOf(entry));
        SendMessage(Palette(), PLM_REDRAW, SampleCellOf(entry));
    }

    void EditWidth(LineAttributes& pen) {
        const auto procedure = [&](const Message& message) { return WidthDlgProc(message, pen); };
        // Only a negative result, a dialog that could not be shown, earns the beep. Cancel gives 0
        // and an accepted width gives 1.
        if (DialogBox(LibraryInstance(), WidthLayout(), dialog_, procedure) < 0) MessageBeep();
    }

    LRESULT WidthDlgProc(const Message& message, LineAttributes& pen) {
        constexpr int kLongestText = 80;
        if (message.id == WM_INITDIALOG) {
            LimitEditText(GetDlgItem(message.window, kWidthEdit), kLongestText);
            SetDlgItemText(message.window, kWidthEdit, WidthText(pen));
            PlaceWindow(dialog_, message.window);
            return context_.InitDialog(message.window);
        }
        if (message.id != WM_COMMAND) return 0;
        // AcceptWidth ends the dialog itself, so that OK on a bad value leaves it open.
        if (message.wparam == IDOK) AcceptWidth(message.window, pen);
        if (message.wparam == IDCANCEL) EndDialog(message.window, 0);
        return 1;
    }

    void ShowFileInfo() {
        if (info_) return;
        // The summary is kept in setup_, so the plot is read for the first request only and later
        // ones open the window at once.
        if (!setup_.summary) {
            context_.RunSilentPass(dialog_, kGettingFileInfo, [&](Source& source) {
                HostSink sink(context_);
                setup_.summary = ReadPlotObjects(source, setup_, sink);
            });
        }
        // The pass can end without a summary. InfoDlgProc and PensUsed dereference it unchecked,
        // so the window must not open then.
        if (!setup_.summary) return;
        info_.Open(dialog_, InfoLayout(), [this](const Message& message) { return InfoDlgProc(message); });
    }

    LRESULT InfoDlgProc(const Message& message) {
        const HWND list = GetDlgItem(message.window, kPensUsedList);
        if (message.id == WM_INITDIALOG) {
            ShowExtents(message.window, kFirstExtent, setup_.summary->extents);
            for (const int pen : PensUsed())
                AddListItem(list, FormatText("%s %d", LoadModuleString(PLT_PEN_WORD), pen + 1));
            return 1;
        }
        if (message.id != WM_COMMAND || message.wparam != kPensUsedList) return 0;
        // A row of the list is a position in PensUsed, not a pen. With pens 0, 2 and 5 in use, row
        // 1 is pen 2, listed with the number 3. This holds as long as the list keeps the order in
        // which the items were added.
        if (const int item = GetListSelection(list); item >= 0 && NotificationOf(message) == LBN_SELCHANGE)
            SendMessage(Palette(), PLM_SETSEL, LabelCellOf(PensUsed().at(item)));
        return 1;
    }

    std::vector<int> PensUsed() const {
        std::vector<int> pens;
        for (int pen = 0; pen < kPenCount; ++pen) {
            if (setup_.summary->pens_used[pen]) pens.push_back(pen);
        }
        return pens;
    }

    ImportContext& context_;
    PlotSetup& setup_;
    HWND dialog_{};
    FileInfoWindow info_;
};

}  // namespace

bool RunPlotOptionsDialog(ImportContext& context, PlotSetup& setup) {
    OptionsDialog dialog(context, setup);
    return RunOptionsDialog(context, OptionsLayout(),
                            [&](const Message& message) { return dialog.DlgProc(message); });
}

}  // namespace varnholt::graphicsimport::plot
