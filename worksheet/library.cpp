// The library's exports, the coming and going of its callers, and its entry table.

#include "platform/kernel/scope_exit.h"
#include "platform/kernel/text.h"
#include "runtime/module.h"
#include "worksheet/entries.h"
#include "worksheet/shell/report.h"
#include "worksheet/window/document_window.h"
#include "worksheet/window/strings.h"

namespace varnholt::worksheet {
namespace {

int DestroyDocumentsOf(const WksCallerInstance& caller) {
    int count = 0;
    // The first document is asked for anew each time, so the loop relies on wksDestroy to take the
    // document out of FirstDocumentOf's reach. Any locks still held are cleared before that.
    for (; const DocumentPtr document = FirstDocumentOf(caller); ++count) {
        document->lock_count = 0;
        wksDestroy(document->handle);
    }
    return count;
}

// The caller's own documents are destroyed first, then the last caller is checked for anything
// left, and only then is the caller removed. If one of those checks fails, the caller stays
// registered but its documents are already gone.
int16_t wksDone(HINSTANCE instance) {
    constexpr int16_t kDone = 1;
    constexpr int16_t kDoneWithDocuments = 2;
    if (!instance) return ReportInternalError(kEntryModule, "Null instance");
    if (CallerCount() == 0) return ReportDiagnostic(kEntryModule, "wksDone - classes were not registered");
    const auto caller = FindCaller(instance);
    if (!caller) return ReportDiagnostic(kEntryModule, "wksDone - Cannot find instance");

    const int outstanding = DestroyDocumentsOf(*caller);
    if (outstanding > 0)
        ReportWksMessage(kEntryModule, kFailingWarning, IDS_OUTSTANDING_DOCUMENTS, outstanding);
    // FindCaller has found this caller, so a count of 1 means that it is the last one. While
    // others remain, the documents and windows still there may be theirs.
    if (CallerCount() == 1 && DocumentCount() > 0) {
        return ReportDiagnostic(kEntryModule, "wksDone failed - worksheets extant");
    }
    if (CallerCount() == 1 && WindowCount() > 0) {
        return ReportDiagnostic(kEntryModule, "wksDone failed - windows extant");
    }
    RemoveCaller(*caller);
    // A caller that left three documents gets a warning with the number 3 and the answer 2.
    return outstanding > 0 ? kDoneWithDocuments : kDone;
}

int16_t wksLoadString(uint16_t id, char* buffer, int16_t size) {
    if (!buffer) return ReportInternalError(kEntryModule);
    return static_cast<int16_t>(CopyText(buffer, std::max<int>(size, 0), LoadModuleString(id, "")));
}

// The designators must follow the order of the members in WksEntryTable, and a pointer left out
// would be null without a compile error.
constexpr WksEntryTable kEntryTable{
    .wksDone = wksDone,
    .wksCreate = wksCreate,
    .wksDestroy = wksDestroy,
    .wksLock = wksLock,
    .wksUnlock = wksUnlock,
    .wksCreateWindow = wksCreateWindow,
    .wksDestroyWindow = wksDestroyWindow,
    .wksAssociate = wksAssociate,
    .wksSetCell = wksSetCell,
    .wksGetCell = wksGetCell,
    .wksGetFormattedCell = wksGetFormattedCell,
    .WksGetUsedLimits = WksGetUsedLimits,
    .wksGetFileName = wksGetFileName,
    .wksGetDocName = wksGetDocName,
    .wksGetColumnInfo = wksGetColumnInfo,
    .wksLoadString = wksLoadString,
    .wksLoadFile = wksLoadFile,
    .wksQueryLoadFile = wksQueryLoadFile,
    .wksSaveFile = wksSaveFile,
    .wksQuerySaveFile = wksQuerySaveFile,
    .CreateEquation = CreateEquation,
    .Destroy = Destroy,
    .Evaluate = Evaluate,
    .GetEvalError = GetEvalError,
    .WksCommand = WksCommand,
    .wksIsDirty = wksIsDirty,
    .wksGetWindows = wksGetWindows,
};

// A caller without windows must get through here without starting the window system.
bool RegisterCaller(WksInitRequest& request, WksEntryTable& table) {
    const auto caller = std::make_shared<WksCallerInstance>(request);
    AddCaller(caller);
    // Takes the caller out again if the window classes cannot be registered or something throws
    // before Dismiss.
    ScopeExit unregister([&] { RemoveCaller(*caller); });
    ReportWksVersion();
    if (caller->HasWindows()) {
        request.accelerators = RegisterWindowClasses();
        if (!request.accelerators) return false;
    }
    unregister.Dismiss();
    // Filled last, so a failed start leaves the caller's table as it was.
    table = kEntryTable;
    return true;
}

}  // namespace

extern "C" BOOL WKSGETINFO(VersionRequest* request) {
    if (!request) return false;
    // Written even when the versions differ, so that a refused caller can read which one this is.
    // Only an exact match is accepted.
    request->granted_version = kWorksheetVersion;
    return request->requested_version == kWorksheetVersion;
}

extern "C" BOOL WKSINIT(WksInitRequest* request, WksEntryTable* table) {
    // Set before the null checks, so that it is already in place when they report, and cleared
    // again on every return.
    SetFallbackCallback(request ? request->callback : nullptr);
    const ScopeExit clear_fallback([] { SetFallbackCallback(nullptr); });
    if (!request || !table) return ReportInternalError(kEntryModule, "Null handle");
    return Guarded([&] { return RegisterCaller(*request, *table); },
                   [](Failure) { return ReportInsufficientMemory(kEntryModule, "wksInit"); });
}

}  // namespace varnholt::worksheet

platform::BOOL LibMain(platform::HINSTANCE instance) {
    return varnholt::Guarded([&] {
        // The true below is reached only if StartModule returns; after an exception Guarded
        // decides the answer.
        varnholt::StartModule(instance,
                              {varnholt::worksheet::EngineStrings(), varnholt::worksheet::WindowStrings()});
        return true;
    });
}

platform::BOOL WEP() { return true; }
