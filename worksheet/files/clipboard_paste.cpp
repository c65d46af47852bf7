#include "platform/windowing/clipboard.h"
#include "runtime/global_block.h"
#include "worksheet/commands/undo.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/files/import_bridge.h"
#include "worksheet/files/import_loader.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksclip";
constexpr uint16_t kFormatList = 101;

// A format on the clipboard that a filter reads.
struct Offer {
    uint16_t format;
    std::string name;
    std::string library;
};

std::string FormatName(uint16_t format) {
    if (format == CF_TEXT) return "Text";
    if (format == CF_SYLK) return "Sylk";
    std::string name = GetClipboardFormatName(format);
    return name.empty() ? "???" : name;
}

// In the clipboard's order; none after a report.
std::vector<Offer> ReadableFormats(HWND window, const WksCallerInstance& caller) {
    const OpenedClipboard clipboard(window);
    if (!clipboard) {
        ReportError(kModule, IDS_NO_CLIPBOARD);
        return {};
    }
    const std::vector<ImportFilterEntry> filters = ImportLoader(caller).ListImportFilters();
    if (filters.empty()) return {};
    std::vector<Offer> offers;
    for (const uint16_t format : EnumClipboardFormats()) {
        const std::string name = FormatName(format);
        if (const auto* filter = MatchImportFilter(filters, name))
            offers.push_back({format, name, filter->library});
    }
    if (offers.empty()) ReportError(kModule, IDS_CLIPBOARD_GONE);
    return offers;
}

// Ends with the place of the chosen format, counted from 1.
LRESULT WKSPASTESPECIALDLGPROC(const Message& message, std::span<const Offer> offers) {
    const HWND list = GetDlgItem(message.window, kFormatList);
    if (message.id == WM_INITDIALOG) {
        for (const Offer& offer : offers) AddListItem(list, offer.name);
        SetListSelection(list, 0);
        return 1;
    }
    const bool chosen =
        message.wparam == IDOK || (message.wparam == kFormatList && NotificationOf(message) == LBN_DBLCLK);
    if (message.id != WM_COMMAND || !chosen) return 0;
    EndDialog(message.window, GetListSelection(list) + 1);
    return 1;
}

const Offer* ChooseFormat(const WksDoc& document, std::span<const Offer> offers) {
    const DialogTemplate layout{
        "10181", "Paste Special",
        Row({Column({Label("&Data type:"), ListBox(kFormatList, 100, 56)}),
             ButtonColumn({DefaultButton(IDOK, "&Paste"), Button(IDCANCEL, "Cancel")})})};
    const int place =
        RunDialogParam(document, document.caller->dialog_owner, layout,
                       [&](const Message& message) { return WKSPASTESPECIALDLGPROC(message, offers); });
    return place > 0 ? &offers[place - 1] : nullptr;
}

// A copy, so that the clipboard need not stay open while dialogs are up.
std::string DataOf(HWND window, uint16_t format) {
    const OpenedClipboard clipboard(window);
    return std::string(GlobalBytes(GetClipboardData(format)));
}

// The cells that the filter placed, and every column whose width or format it changed, which may be one that
// none of its cells went to.
void SnapshotPaste(UndoRecord& record, const CellStore& before, const CellStore& after,
                   const MarkRect& placed) {
    record.SnapshotBlock(before, placed);
    for (int32_t column = 0; column <= kLastColumn; ++column) {
        const ColumnAttributes& was = before.attributes(column);
        const ColumnAttributes& is = after.attributes(column);
        if (was.width != is.width || was.hidden != is.hidden) record.SnapshotWidth(before, column);
        if (was.format != is.format) record.SnapshotFormat(before, column);
    }
}

void Paste(HWND window, WksDoc& document, int32_t row, int32_t column, bool special) {
    const std::vector<Offer> offers = ReadableFormats(window, *document.caller);
    if (offers.empty()) return;
    const Offer* offer = special ? ChooseFormat(document, offers) : offers.data();
    if (!offer) return;
    const ClipboardImage image{offer->library, DataOf(window, offer->format)};
    if (image.bytes.empty()) {
        ReportError(kModule, IDS_CLIPBOARD_GONE);
    } else if (const std::optional<MarkRect> extent = GetImportExtent(image, document)) {
        // What the paste covers is known only once it has run: the options that the filter asks for on the
        // way may read the data otherwise than the extent was measured.
        UndoFromBefore undo;
        if (!undo.Open(document.cells)) return;
        const MarkRect placed =
            PasteViaImportFilter(image, {row - extent->first_row, column - extent->first_column}, document,
                                 special)
                .placed;
        undo.Keep(document, IDS_OP_PASTE, [&](UndoRecord& record, const CellStore& before) {
            SnapshotPaste(record, before, document.cells, placed);
        });
    }
}

}  // namespace

bool IsPasteAvailable() { return IsClipboardFormatAvailable(CF_SYLK) || IsClipboardFormatAvailable(CF_TEXT); }

void PasteFromClipboard(HWND window, WksDoc& document, int32_t row, int32_t column) {
    Reported(kModule, [&] { Paste(window, document, row, column, false); });
}

void PasteSpecial(HWND window, WksDoc& document, int32_t row, int32_t column) {
    Reported(kModule, [&] { Paste(window, document, row, column, true); });
}

}  // namespace varnholt::worksheet
