// Reads data files into a document, each on the rows below the one before. Reading stops at the first file
// that fails or is cancelled, and what has been read until then stays.
#pragma once

#include <span>

#include "worksheet/files/import_bridge.h"

namespace varnholt::worksheet {

// The files that the user chooses; none after Cancel.
std::vector<std::string> OpenDataDialog(const WksDoc& document);

// Adds the files to what the document holds.
ReadResult ReadFiles(WksDoc& document, std::span<const std::string> files, CellOffset offset);

// Puts the files in place of what the document holds. After a single file it has that file's path and is not
// modified; after several it has no path and is. A file that fails leaves none of its cells: when it is the
// first, the document is as it was before, and otherwise it keeps the files before it, with no path and
// modified. When the user cancels, it keeps what was read and has no path.
ReadResult LoadFilesIntoDocument(WksDoc& document, std::span<const std::string> files);

// Asks whether a document that holds a file is to be read again. Answers IDYES, IDNO or IDCANCEL.
int AskToReplace(const WksDoc& holder, HWND owner, std::string_view file);

}  // namespace varnholt::worksheet
