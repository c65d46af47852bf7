/*
 * Keeps each document both in a handle table, for lookup by handle, and in an ordered registry,
 * for searches by caller or file. AddDocument and RemoveDocument change the two together. The
 * current document is stored as a handle and looked up at each use, so it does not keep the
 * document alive. PushedDocument scopes replace it and must end in reverse order.
 */
#include "worksheet/shell/document.h"

#include "platform/kernel/files.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/text.h"
#include "worksheet/shell/registry.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

HandleTable<HWKS, WksDoc> handles;
Registry<WksDoc> documents;
uint32_t latest_sequence_number = 0;

HWKS current_document{};
HWND current_window{};
int push_depth = 0;

// A name matches by the full path, by the title alone or by being the same file on disk. So
// "sheet2" finds a document without a file whose title is "Sheet2".
bool HoldsFile(const WksDoc& document, std::string_view name) {
    // Names that differ only in case can be two files here, so the disk decides when it knows both.
    if (IsAbsolutePath(name) && FileExists(name) && FileExists(document.path))
        return IsSameFile(document.path, name);
    return EqualsIgnoreCase(document.path, name) || EqualsIgnoreCase(DocTitle(document), name) ||
           IsSameFile(document.path, name);
}

}  // namespace

DocumentPtr AddDocument(std::shared_ptr<WksCallerInstance> caller) {
    auto document = std::make_shared<WksDoc>();
    document->caller = std::move(caller);
    document->handle = handles.Add(document);
    if (!document->handle) return nullptr;
    // If the registry cannot grow, Add throws and this gives the handle back, so that no handle is
    // left for a document that the registry does not have.
    ScopeExit release([&] { handles.Remove(document->handle); });
    documents.Add(document);
    release.Dismiss();
    // The number is taken only after both lists hold the document, so a failed attempt leaves no
    // gap in the "Sheet" names.
    document->sequence_number = ++latest_sequence_number;
    return document;
}

void RemoveDocument(const WksDoc& document) noexcept {
    // The table's share may be the last but one or the last after the next line. Holding it here
    // keeps `document` valid while the registry is searched for its address.
    const DocumentPtr removed = handles.Remove(document.handle);
    documents.Remove(document);
}

size_t DocumentCount() { return handles.size(); }

DocumentPtr FindDocument(HWKS handle) noexcept { return handles.Share(handle); }

DocumentPtr FirstDocumentOf(const WksCallerInstance& caller) {
    return documents.Find([&](const WksDoc& document) { return document.caller.get() == &caller; });
}

DocumentPtr FindDocByFile(const WksCallerInstance& caller, HWKS excluded, std::string_view name) {
    // A document without a file has an empty path, which an empty name would otherwise match.
    if (name.empty()) return nullptr;
    return documents.Find([&](const WksDoc& document) {
        return document.handle != excluded && document.caller.get() == &caller && HoldsFile(document, name);
    });
}

// The handle, the caller and the sequence number stay, so the third document goes back to the
// title "Sheet3".
void ClearWksDoc(WksDoc& document) noexcept {
    document.cells.Clear();
    document.undo.reset();
    document.path.clear();
}

std::string DocFileName(const WksDoc& document) {
    return document.path.empty() ? "Sheet" + std::to_string(document.sequence_number) : document.path;
}

std::string DocTitle(const WksDoc& document) { return std::string(FileNameOf(DocFileName(document))); }

DocumentPtr CurrentDocument() noexcept { return FindDocument(current_document); }

HWKS SetCurrentDocument(HWKS handle) noexcept { return std::exchange(current_document, handle); }

HWND CurrentWindowHandle() noexcept { return current_window; }

HWND SetCurrentWindowHandle(HWND window) noexcept { return std::exchange(current_window, window); }

// With 40 scopes open, the next one is refused. It leaves the current document as it was, and its
// destructor then restores nothing and does not lower the depth.
PushedDocument::PushedDocument(const WksDoc& document) noexcept : pushed_(push_depth < kSaveStackDepth) {
    if (!pushed_) {
        ReportDiagnostic("wksdoc", "pWksDoc stack overflow\r\n!");
        return;
    }
    ++push_depth;
    former_ = SetCurrentDocument(document.handle);
}

PushedDocument::~PushedDocument() {
    if (!pushed_) return;
    --push_depth;
    SetCurrentDocument(former_);
}

}  // namespace varnholt::worksheet
