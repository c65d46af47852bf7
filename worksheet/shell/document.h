// The documents of all callers, and the one that is being worked on.
//
// Anything that reports, shows a dialog or pumps messages lets the host in, which may destroy the document.
// An operation therefore holds a DocumentPtr: destroying then only takes the handle away.
#pragma once

#include <memory>
#include <string>

#include "worksheet/commands/undo_record.h"
#include "worksheet/shell/caller.h"

namespace varnholt::worksheet {

struct WksDoc {
    HWKS handle{};
    std::shared_ptr<WksCallerInstance> caller;
    uint32_t sequence_number = 0;
    int lock_count = 1;
    DataFileType file_type = kNoFileType;
    bool foreign_file = false;  // It was read from a file that another application wrote.
    std::string path;           // Empty while it has no file.
    CellStore cells;
    std::optional<UndoRecord> undo;  // Of the latest operation.
};

using DocumentPtr = std::shared_ptr<WksDoc>;

// A new document with one lock. Null when every handle is taken.
DocumentPtr AddDocument(std::shared_ptr<WksCallerInstance> caller);
void RemoveDocument(const WksDoc& document) noexcept;
size_t DocumentCount();

// Null for a handle that is not live.
DocumentPtr FindDocument(HWKS handle) noexcept;

// The caller's first document, and its first one that has this path or title. Null when there is none.
DocumentPtr FirstDocumentOf(const WksCallerInstance& caller);
DocumentPtr FindDocByFile(const WksCallerInstance& caller, HWKS excluded, std::string_view name);

// Leaves it without cells, changes, undo or file. The columns keep their formats and widths.
void ClearWksDoc(WksDoc& document) noexcept;

// The path, and its file name. Without a file both are a name such as "Sheet1".
std::string DocFileName(const WksDoc& document);
std::string DocTitle(const WksDoc& document);

// Null when there is none, or it has been destroyed.
DocumentPtr CurrentDocument() noexcept;

// Answers the former one.
HWKS SetCurrentDocument(HWKS handle) noexcept;

// The document window that is being worked on, which the window layer makes current with its document. 0 when
// there is none.
HWND CurrentWindowHandle() noexcept;

// Answers the former one.
HWND SetCurrentWindowHandle(HWND window) noexcept;

// How deep the current document, and the current window, can be pushed.
inline constexpr int kSaveStackDepth = 40;

// Makes a document the current one for a scope. False, after a report, when the scopes are nested too deep.
class PushedDocument {
  public:
    explicit PushedDocument(const WksDoc& document) noexcept;
    PushedDocument(const PushedDocument&) = delete;
    PushedDocument& operator=(const PushedDocument&) = delete;
    ~PushedDocument();

    explicit operator bool() const { return pushed_; }

  private:
    bool pushed_;
    HWKS former_{};
};

}  // namespace varnholt::worksheet
