// The worksheet on the clipboard. What is copied is offered as SYLK and as tab-separated text, and made into
// either only when it is asked for. What is pasted is read by an import filter. `window` is the document
// window, which becomes the clipboard's owner.
#pragma once

#include <span>

#include "worksheet/files/sylk_writer.h"
#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

// Copies the one marked block. False without a mark, and after a report.
bool CopyToClipboard(HWND window, const WksDoc& document, std::span<const MarkRect> marks);

// Copies the values as a column, and if wanted their labels beside them. False when there are none, and after
// a report.
bool CopyStatsToClipboard(HWND window, std::span<const Statistic> statistics, bool with_labels);

// The owner's answer to WM_RENDERFORMAT, WM_RENDERALLFORMATS and WM_DESTROYCLIPBOARD.
LRESULT HandleClipboardMessage(const Message& message);

bool IsPasteAvailable();

// Put the clipboard's top left cell at the given one. The second lets the user choose the format and the
// filter's options. Either can be undone, and neither repaints; one that changes nothing, as when it is
// cancelled, leaves the former undo record.
void PasteFromClipboard(HWND window, WksDoc& document, int32_t row, int32_t column);
void PasteSpecial(HWND window, WksDoc& document, int32_t row, int32_t column);

}  // namespace varnholt::worksheet
