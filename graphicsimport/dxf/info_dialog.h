// The File Info dialog, with the drawing's extents, colours and layers, and the dialog of one layer.
#pragma once

#include "graphicsimport/dxf/tables.h"
#include "graphicsimport/file_info_window.h"

namespace varnholt::graphicsimport::dxf {

class InfoDialog {
  public:
    InfoDialog(ImportContext& context, DxfTables& tables, uint16_t button)
        : context_(context), tables_(tables), window_(context, button) {}

    // Choosing a colour selects it in the palette.
    void Open(HWND options_dialog, HWND palette);
    FileInfoWindow& window() { return window_; }

  private:
    LRESULT DxfInfoDlgProc(const Message& message);
    void Fill(HWND dialog);
    void SelectColour(int line) const;
    void OpenLayer(int line);

    LRESULT DxfLayerDlgProc(const Message& message, DxfLayer& layer);
    bool FillLayer(HWND dialog, const DxfLayer& layer);

    ImportContext& context_;
    DxfTables& tables_;
    HWND palette_{};
    std::vector<int> listed_colours_;  // As indices into the colour table.
    std::optional<RECT> layer_place_;
    OwnedWindow layer_window_;
    FileInfoWindow window_;  // Last, since its procedure uses the rest until it is destroyed.
};

}  // namespace varnholt::graphicsimport::dxf
