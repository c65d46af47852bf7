// The entries that create, lock, name and destroy documents.

#include "platform/kernel/text.h"
#include "worksheet/entries.h"
#include "worksheet/shell/report.h"
#include "worksheet/window/document_window.h"

namespace varnholt::worksheet {
namespace {

constexpr int16_t kInvalidHandle = -1;

// Leaves a good buffer empty, for the case that the handle turns out to be bad.
bool PrepareNameBuffer(char* buffer, int16_t size) {
    // A size of 1 is enough: it holds just the terminator.
    if (!buffer || size < 1) return ReportInternalError(kEntryModule);
    buffer[0] = '\0';
    return true;
}

}  // namespace

HWKS wksCreate(HINSTANCE caller) {
    if (!caller) {
        ReportInternalError(kEntryModule, "Null instance");
        return {};
    }
    // An instance that FindCaller does not know is turned away before any document is added.
    const auto owner = FindCaller(caller);
    if (!owner) {
        ReportDiagnostic(kEntryModule, "wksCreate - Call WksInitialize first");
        return {};
    }
    return Guarded(
        [&] {
            // A null result from AddDocument is reported as too many documents. A failure that
            // Guarded catches goes to the second function and is reported as lack of memory.
            // Either way the host gets a null handle.
            if (const DocumentPtr document = AddDocument(owner)) return document->handle;
            ReportError(kEntryModule, IDS_TOO_MANY_DOCUMENTS);
            return HWKS{};
        },
        [](Failure) {
            ReportWksMessage(kEntryModule, kInternalError, IDS_NO_LOCAL_MEMORY);
            return HWKS{};
        });
}

// Gives up one lock and destroys the document only when none is left. With a lock count of 2, the
// first call returns 1 and leaves the document alone; the second returns 0 and removes it.
int16_t wksDestroy(HWKS hWks) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksDestroy - error in hWks argument");
    if (!document) return kInvalidHandle;
    const int16_t locks = wksUnlock(hWks);
    if (locks > 0) return locks;
    // The windows go first, while the document they show is still registered.
    Reported(kEntryModule, [&] { DestroyWindowsOf(*document); });
    RemoveDocument(*document);
    return locks;
}

int16_t wksLock(HWKS hWks) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksLock - error in hWks argument");
    // The document's own count is changed and the answer is fitted to int16_t. Each lock taken
    // here needs a wksUnlock or wksDestroy to match.
    return document ? Saturate<int16_t>(++document->lock_count) : kInvalidHandle;
}

// Lowers the count and nothing more: even at 0 the document stays until wksDestroy is called.
int16_t wksUnlock(HWKS hWks) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksUnlock - error in hWks argument");
    return document ? Saturate<int16_t>(--document->lock_count) : kInvalidHandle;
}

BOOL wksIsDirty(HWKS hWks) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksIsDirty - invalid hWks passed");
    return document && document->cells.modified();
}

int16_t wksGetFileName(HWKS hWks, char* buffer, int16_t size) {
    // The buffer is checked before the handle, so a bad buffer returns 0 without the handle being
    // looked up.
    if (!PrepareNameBuffer(buffer, size)) return 0;
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksGetFileName - invalid hWks passed");
    return document ? CopyText(buffer, size, document->path) : 0;
}

int16_t wksGetDocName(HWKS hWks, char* buffer, int16_t size) {
    if (!PrepareNameBuffer(buffer, size)) return 0;
    // Looks the handle up directly, so a bad one is reported as an internal error without the
    // entry's name, unlike in wksGetFileName.
    const DocumentPtr document = FindDocument(hWks);
    if (!document) return ReportInternalError(kEntryModule);
    return Reported(kEntryModule, [&] { return CopyText(buffer, size, DocFileName(*document)); });
}

}  // namespace varnholt::worksheet
