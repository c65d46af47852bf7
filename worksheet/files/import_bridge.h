// The worksheet as the host of the import filters: it places the cells that they send. A cell beyond the
// sheet is left out and a number beyond a cell's range becomes a text; either is reported after the read.
// The cells that were read before a failure stay.
#pragma once

#include <optional>

#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

enum class ReadResult { kRead, kCancelled, kFailed };

// What is added to the rows and columns of the source.
struct CellOffset {
    int32_t rows = 0;
    int32_t columns = 0;
};

// Whether a document that has no type yet takes that of the file read. Only a file that is opened gives one:
// cells that are merged or pasted say nothing about the file that the document will be saved to.
enum class Typing { kKeep, kFromFile };

// Chooses the filter, asking when it must. Moves the offset down past the rows that the file has taken.
ReadResult ReadViaImportFilter(const std::string& path, CellOffset& offset, WksDoc& document, Typing typing);

// Data from the clipboard, and the file name of the filter that reads it.
struct ClipboardImage {
    std::string library;
    std::string bytes;
};

// The block that the image's cells take. Nothing when there are none, or after a report.
std::optional<MarkRect> GetImportExtent(const ClipboardImage& image, WksDoc& document);

// How a paste went, and the block of the cells that it stored or cleared (empty when none). With the
// filter's options the block may differ from the measured extent, since the options chosen may read the image
// otherwise.
struct Pasted {
    ReadResult result;
    MarkRect placed;
};

Pasted PasteViaImportFilter(const ClipboardImage& image, CellOffset offset, WksDoc& document,
                            bool with_options);

// Keeps a type in the caller's profile, for the next document that has none.
void RememberFileType(const WksCallerInstance& caller, DataFileType type);
DataFileType RememberedFileType(const WksCallerInstance& caller);

// What a filter sends its records to. The first places the cells, and the second only measures them.
extern "C" BOOL KFWKSVLICALLBACK(const void* record, uintptr_t state);
extern "C" BOOL KFWKSVLIEXTENTCALLBACK(const void* record, uintptr_t state);

}  // namespace varnholt::worksheet
