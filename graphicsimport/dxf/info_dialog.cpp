/*
 * Shows what a pass over the drawing has gathered and lets the user freeze layers. Open gives
 * DxfInfoDlgProc to the FileInfoWindow; Fill writes the lists on WM_INITDIALOG, and a later
 * selection is traced back from its line to a colour or a layer. Choosing a layer opens a second
 * dialog, whose OK changes edited_frozen and the extents shown, but not frozen. Both work on the
 * caller's DxfTables by reference, so the tables must stay in place while either is open.
 */
#include "graphicsimport/dxf/info_dialog.h"

#include "graphicsimport/dialog_parts.h"
#include "graphicsimport/dxf/dxf_strings.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/format_text.h"

namespace varnholt::graphicsimport::dxf {
namespace {

enum : uint16_t {
    kFirstExtent = 110,
    kColourList = 114,
    kLayerList = 115,
    kKindList = 120,
    kFrozenBox = 121
};

DialogTemplate InfoLayout() {
    return {"DXFINFODLG", "File Info",
            Column({ExtentsBlock(kFirstExtent),
                    Row({Column({Label("Colors Used:"), ListBox(kColourList, 55, 64)}),
                         Column({Label("Layers Used:"), ListBox(kLayerList, 80, 64)})})})};
}

DialogTemplate LayerLayout(const std::string& layer_name) {
    return {"DXFLAYERDLG", layer_name,
            Column({Label("Entities on this layer:"), ListBox(kKindList, 100, 56),
                    CheckBox(kFrozenBox, "Frozen (Click OK to save)"),
                    ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})}),
            WS_VISIBLE};
}

}  // namespace

void InfoDialog::Open(HWND options_dialog, HWND palette) {
    palette_ = palette;
    window_.Open(options_dialog, InfoLayout(),
                 [this](const Message& message) { return DxfInfoDlgProc(message); });
}

LRESULT InfoDialog::DxfInfoDlgProc(const Message& message) {
    if (message.id == WM_INITDIALOG) Fill(message.window);
    // The layer dialog is created with this window as its parent and writes to its extents on OK,
    // so it goes when this one does.
    if (message.id == WM_DESTROY) layer_window_ = {};
    if (message.id != WM_COMMAND || NotificationOf(message) != LBN_SELCHANGE) return 0;
    const int line = GetListSelection(GetDlgItem(message.window, message.wparam));
    if (line >= 0 && message.wparam == kColourList) SelectColour(line);
    if (line >= 0 && message.wparam == kLayerList) OpenLayer(line);
    return 1;
}

void InfoDialog::Fill(HWND dialog) {
    listed_colours_.clear();
    for (int i = 0; i < kColourCount; ++i) {
        if (!tables_.colours_used[i]) continue;
        listed_colours_.push_back(i);
        AddListItem(GetDlgItem(dialog, kColourList),
                    FormatText("%s %d", LoadModuleString(kColourWordString), i + 1));
    }
    // Newest first. OpenLayer counts from the same end, so the two must change together.
    for (auto layer = tables_.layers().rbegin(); layer != tables_.layers().rend(); ++layer) {
        layer->edited_frozen = layer->frozen;
        AddListItem(GetDlgItem(dialog, kLayerList), layer->name);
    }
    ShowExtents(dialog, kFirstExtent, tables_.CombinedExtents());
}

void InfoDialog::SelectColour(int line) const {
    SendMessage(palette_, PLM_SETSEL, LabelCellOf(listed_colours_[line]));
}

void InfoDialog::OpenLayer(int line) {
    // The place has to be read before the window is destroyed; the next layer's dialog then opens
    // there.
    if (layer_window_) layer_place_ = GetWindowRect(layer_window_.get());
    layer_window_ = {};
    DxfLayer& layer = tables_.layers().rbegin()[line];
    // The procedure runs on after this call, so it refers to the layer in the deque itself, which
    // must not be removed meanwhile.
    const auto procedure = [this, &layer](const Message& message) { return DxfLayerDlgProc(message, layer); };
    if (!CreateDialog(LibraryInstance(), LayerLayout(layer.name), window_.get(), procedure)) MessageBeep();
}

LRESULT InfoDialog::DxfLayerDlgProc(const Message& message, DxfLayer& layer) {
    if (message.id == WM_INITDIALOG) return FillLayer(message.window, layer);
    if (message.id != WM_COMMAND || (message.wparam != IDOK && message.wparam != IDCANCEL)) return 0;
    if (message.wparam == IDOK) {
        layer.edited_frozen = IsDlgButtonChecked(message.window, kFrozenBox);
        ShowExtents(window_.get(), kFirstExtent, tables_.CombinedExtents());
    }
    layer_window_ = {};
    return 1;
}

bool InfoDialog::FillLayer(HWND dialog, const DxfLayer& layer) {
    // Ownership is taken here, during creation, so OpenLayer uses the result of CreateDialog just
    // to know whether to beep.
    layer_window_ = OwnedWindow(dialog);
    for (int kind = 0; kind < kEntityKindCount; ++kind) {
        // The strings follow the numbering of EntityKind: kind 2, a polyline, has the string
        // kFirstKindString + 2.
        if (layer.kinds_seen[kind])
            AddListItem(GetDlgItem(dialog, kKindList), LoadModuleString(kFirstKindString + kind));
    }
    CheckDlgButton(dialog, kFrozenBox, layer.edited_frozen);
    layer_place_ ? MoveWindow(dialog, *layer_place_) : PlaceWindow(window_.get(), dialog, {1, 4}, {1, 2});
    return context_.InitDialog(dialog);
}

}  // namespace varnholt::graphicsimport::dxf
