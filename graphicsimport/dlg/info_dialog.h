// The DLG-O filter's File Info dialog: the extents, the ranges of ids and the attribute pairs of a file.
#pragma once

#include "graphicsimport/dlg/dlg_tables.h"
#include "graphicsimport/file_info_window.h"

namespace varnholt::graphicsimport::dlg {

struct DlgFileInfo {
    ExtentRect extents;
    size_t node_count = 0;
    size_t line_count = 0;
    size_t area_count = 0;
    std::vector<AttributePair> pairs;
};

// Throws the format error when the file's parameters do not allow the projection.
DlgFileInfo GatherFileInfo(const DlgTables& tables, Projection projection);

// A pair that the user activates goes into the options dialog's edits. `info` must outlive the window.
void OpenInfoDialog(FileInfoWindow& window, HWND options_dialog, const DlgFileInfo& info);

}  // namespace varnholt::graphicsimport::dlg
