/*
 * Runs the options dialog on the caller's DxfOptions and, when asked for File Info, reads the
 * drawing ahead of the import. AskDxfOptions keeps one OptionsDialog for the run and sends it the
 * messages; DxfOptionsDlgProc passes buttons to Command and palette notices to PaletteNotice.
 * ShowFileInfo fills tables_, which the InfoDialog shares by reference. When the dialog has ended,
 * TakeTables hands them to the caller, with the user's choice of frozen layers that End has put
 * in.
 */
#include "graphicsimport/dxf/options_dialog.h"

#include "graphicsimport/dialog_parts.h"
#include "graphicsimport/dxf/dxf_reader.h"
#include "graphicsimport/dxf/dxf_strings.h"
#include "graphicsimport/dxf/info_dialog.h"
#include "graphicsimport/host_sink.h"
#include "platform/graphics/drawing.h"
#include "runtime/format_text.h"
#include "runtime/import/import_dialogs.h"

namespace varnholt::graphicsimport::dxf {
namespace {

// kPalette serves as a message id too: the palette's notices reach DxfOptionsDlgProc under it.
enum : uint16_t { kDefaultButton = 100, kPalette, kFileInfoButton, kLatLongButton, kOtherButton };

DialogTemplate OptionsLayout(bool with_projection) {
    std::vector<DialogItem> choices = {EntryPalette(kPalette, "NUMBER", "COLOR")};
    if (with_projection) choices.push_back(ProjectionChoice(kLatLongButton));
    return {with_projection ? "DXFOPTIONSWITHPROJDLG" : "DXFOPTIONSDLG", "DXF Import Options",
            Row({Column(std::move(choices)), OptionsButtons({Button(kDefaultButton, "&Default"),
                                                             Button(kFileInfoButton, "&File Info")})})};
}

class OptionsDialog {
  public:
    OptionsDialog(ImportContext& context, DxfOptions& options) : context_(context), options_(options) {}

    LRESULT DxfOptionsDlgProc(const Message& message);

    // Moves the tables out, so it is for one call after the dialog has ended. Without a completed
    // pass there is nothing to hand over.
    std::optional<DxfTables> TakeTables() {
        return gathered_ ? std::optional(std::move(tables_)) : std::nullopt;
    }

  private:
    HWND palette() const { return GetDlgItem(dialog_, kPalette); }
    void ShowOptions() const;
    bool Command(uint16_t id);
    void PaletteNotice(const Message& message);
    void DrawDxfPaletteItem(const PaletteDrawItem& cell) const;
    void EditDxfPaletteColour(int cell);
    void ShowFileInfo();
    void End(bool accepted);

    ImportContext& context_;
    DxfOptions& options_;
    HWND dialog_{};
    DxfTables tables_;
    bool gathered_ = false;
    // Declared after the tables it refers to, so that it is destroyed before them.
    InfoDialog info_{context_, tables_, kFileInfoButton};
};

LRESULT OptionsDialog::DxfOptionsDlgProc(const Message& message) {
    // Comes first because the closed command is a WM_COMMAND too: Command does not know its id,
    // and the File Info button would stay disabled.
    if (info_.window().Serves(message)) return 1;
    switch (message.id) {
        case WM_INITDIALOG:
            dialog_ = message.window;
            ShowOptions();
            return 1;
        case WM_COMMAND: return Command(message.wparam);
        case kPalette: PaletteNotice(message); return 1;
        default: return 0;
    }
}

void OptionsDialog::ShowOptions() const {
    SetUpEntryPalette(palette(), kColourCount);
    ShowProjectionChoice(dialog_, kLatLongButton, options_.lat_long);
}

bool OptionsDialog::Command(uint16_t id) {
    switch (id) {
        case kDefaultButton:
            // This resets the projection as well as the colours, so ShowOptions has to bring both
            // controls up to date.
            options_ = {};
            ShowOptions();
            return true;
        case kLatLongButton:
        case kOtherButton: options_.lat_long = id == kLatLongButton; return true;
        case kFileInfoButton: ShowFileInfo(); return true;
        case IDOK:
        case IDCANCEL: End(id == IDOK); return true;
        default: return false;
    }
}

void OptionsDialog::PaletteNotice(const Message& message) {
    if (message.wparam == PLN_DRAWITEM) DrawDxfPaletteItem(PaletteDrawItemOf(message));
    if (message.wparam == PLN_ACTIVATE) EditDxfPaletteColour(static_cast<int>(message.lparam));
}

void OptionsDialog::DrawDxfPaletteItem(const PaletteDrawItem& cell) const {
    const int entry = EntryOfCell(cell.index);
    // Colours are numbered from 1 for the user: entry 0 is labelled 1.
    if (!IsSampleCell(cell.index))
        return DrawLabelCell(cell, LoadModuleString(kColourKeyString), FormatText("%3d", entry + 1));
    const GdiObject brush(CreateSolidBrush(ColorRefOf(options_.colours.at(entry))));
    FillRect(cell.dc, cell.rect, brush.get());
}

void OptionsDialog::EditDxfPaletteColour(int cell) {
    const auto edit = context_.graphics_host().ColorDialog;
    // Without a colour dialog in the host a sample cell does nothing. Otherwise the dialog gets
    // the address of the entry in the options, and the cell is redrawn only if it answers true.
    if (IsSampleCell(cell) && edit && edit(dialog_, &options_.colours.at(EntryOfCell(cell))))
        SendMessage(palette(), PLM_REDRAW, cell);
}

void OptionsDialog::ShowFileInfo() {
    if (info_.window()) return;
    if (!gathered_) {
        // Drops what an unfinished pass may have left. After IMPR_DONE the tables are kept, and a
        // later click opens the window without reading the drawing again.
        tables_ = {};
        gathered_ = context_.RunSilentPass(dialog_, kGettingFileInfo, [this](Source& source) {
            HostSink sink(context_);
            ReadDxf(source, sink, tables_, options_.colours);
        }) == IMPR_DONE;
    }
    if (gathered_) info_.Open(dialog_, palette());
}

void OptionsDialog::End(bool accepted) {
    // Destroy, unlike Close, sends no closed command to the options dialog, which is itself about
    // to end.
    info_.window().Destroy();
    for (DxfLayer& layer : tables_.layers()) layer.frozen = layer.edited_frozen;
    EndDialog(dialog_, accepted);
}

}  // namespace

// Edits go straight into `options` as they are made, so it can differ from what was passed in even
// when the answer is false.
bool AskDxfOptions(ImportContext& context, DxfOptions& options, std::optional<DxfTables>& tables) {
    OptionsDialog dialog(context, options);
    const bool accepted =
        RunOptionsDialog(context, OptionsLayout(context.HasFlag(IMPF_PROJECTION)),
                         [&](const Message& message) { return dialog.DxfOptionsDlgProc(message); });
    tables = dialog.TakeTables();
    return accepted;
}

}  // namespace varnholt::graphicsimport::dxf
