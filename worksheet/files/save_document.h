// Saving a document, with its questions and its dialog. A save that fails or is cancelled leaves the files
// and the document as they were.
#pragma once

#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

enum class SaveCommand { kSave, kSaveAs };

// With a path, saves as if that were the document's. False when it was cancelled, and after a report.
bool SaveDocument(HWND owner, WksDoc& document, SaveCommand command, std::string_view path = {});

// Offers to save a modified document. Answers as wksQuerySaveFile.
int16_t QuerySaveDocument(HWND owner, WksDoc& document);

// Whether that answer lets the document's contents go.
constexpr bool MayDiscard(int16_t answer) { return answer > 0 || answer == kSaveDeclined; }

}  // namespace varnholt::worksheet
