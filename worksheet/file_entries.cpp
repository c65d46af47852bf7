// The entries that load and save files. None of them repaints a window.

#include "platform/kernel/text.h"
#include "platform/windowing/dialog_template.h"
#include "worksheet/entries.h"
#include "worksheet/files/read_files.h"
#include "worksheet/files/save_document.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

// One lock on a document, which is released unless it is handed to the caller.
class DocumentLock {
  public:
    // Adopts a lock that the caller has already taken, by wksCreate or wksLock, and does not add
    // one.
    explicit DocumentLock(HWKS locked) : document_(FindDocument(locked)) {}
    // A copy would release the same lock twice.
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;
    ~DocumentLock() {
        // wksDestroy and not wksUnlock, so that a document whose last lock this was is removed and
        // not left without an owner.
        if (IsLive()) wksDestroy(document_->handle);
    }

    // The host may destroy the document from inside a report or a dialog.
    bool IsLive() const { return document_ && FindDocument(document_->handle) == document_; }
    // Only to be called while IsLive() holds, since the pointer may be null.
    WksDoc& document() const { return *document_; }
    // Clears the pointer, so the destructor has nothing to release and the lock passes to the host
    // with the handle.
    HWKS HandOver() { return IsLive() ? std::exchange(document_, nullptr)->handle : HWKS{}; }

  private:
    DocumentPtr document_;
};

bool IsOwnerMissing(HINSTANCE instance, HWND owner) {
    const auto caller = FindCaller(instance);
    // An unknown instance is not counted as a missing owner here; wksCreate reports it later.
    return !owner && caller && caller->HasWindows();
}

HWKS Load(DocumentLock& lock, std::span<const std::string> files) {
    // On failure the lock stays with the caller's DocumentLock, whose destructor releases it.
    // HandOver checks once more that the document survived the loading.
    if (!lock.IsLive() || LoadFilesIntoDocument(lock.document(), files) != ReadResult::kRead) return {};
    return lock.HandOver();
}

DocumentPtr DocumentToReuse(HINSTANCE instance, std::span<const std::string> files, uint16_t flags) {
    const auto caller = FindCaller(instance);
    // Only a single file can lead to reuse; two files chosen together always go into a new
    // document.
    if (!caller || !(flags & kReuseDocument) || files.size() != 1) return nullptr;
    return FindDocByFile(*caller, {}, files[0]);
}

HWKS Reuse(const WksDoc& holder, HWND owner, std::span<const std::string> files, uint16_t flags) {
    // Unless the flags ask for the question, the answer counts as No: the open document is
    // returned as it stands. Yes reads the file into it again, and Cancel returns null.
    const int answer = flags & kAskBeforeReuse ? AskToReplace(holder, owner, files[0]) : IDNO;
    if (answer == IDCANCEL) return {};
    // Reuse needs a lock of its own. If loading fails, only this one is released, and the locks
    // held by others keep the document open.
    wksLock(holder.handle);
    DocumentLock lock(holder.handle);
    return answer == IDYES ? Load(lock, files) : lock.HandOver();
}

}  // namespace

HWKS wksLoadFile(HINSTANCE caller, HWND owner, const char* path, uint16_t flags) {
    if (!caller || !path || IsOwnerMissing(caller, owner)) {
        ReportMisuse(kEntryModule, "wksLoadFile - null instance or handle passed");
        return {};
    }
    return Reported(kEntryModule, [&] {
        const std::string files[] = {path};
        if (const DocumentPtr holder = DocumentToReuse(caller, files, flags))
            return Reuse(*holder, owner, files, flags);
        // If Load fails, `created` goes out of scope with its lock, which destroys the new
        // document.
        DocumentLock created(wksCreate(caller));
        return Load(created, files);
    });
}

HWKS wksQueryLoadFile(HINSTANCE caller, HWND owner, uint16_t flags) {
    if (!caller || IsOwnerMissing(caller, owner)) {
        ReportMisuse(kEntryModule, "wksQueryLoadFile - null instance or handle passed");
        return {};
    }
    return Reported(kEntryModule, [&] {
        // The document is made before the files are known because the dialog needs one. If the
        // user cancels, or an open document is reused, it is destroyed on return.
        DocumentLock created(wksCreate(caller));
        if (!created.IsLive()) return HWKS{};
        const std::vector<std::string> files = OpenDataDialog(created.document());
        if (files.empty()) return HWKS{};
        const DocumentPtr holder = DocumentToReuse(caller, files, flags);
        return holder ? Reuse(*holder, owner, files, flags) : Load(created, files);
    });
}

int16_t wksSaveFile(HWND owner, HWKS hWks, const char* path) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksSaveFile - invalid hWks passed");
    if (!document) return kSaveBadHandle;
    // A null path is passed on as an empty text.
    return SaveDocument(owner, *document, SaveCommand::kSave, TextOrEmpty(path)) ? kSaved : kSaveFailed;
}

int16_t wksQuerySaveFile(HWND owner, HWKS hWks) {
    const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksQuerySaveFile - invalid hWks passed");
    if (!document) return kSaveBadHandle;
    return QuerySaveDocument(owner, *document);
}

}  // namespace varnholt::worksheet
