/*
 * Keeps the live contexts in one table and carries them from creation to destruction. A creation
 * entry validates its caller, adds the made context and, for an export, begins it under its new
 * handle. Later entries turn the handle into a shared pointer, which keeps the context alive while
 * they run. Destruction finishes or drops the export first and takes the handle out of the table
 * last.
 */
#include "output/context_table.h"

#include <new>

#include "platform/kernel/handle_table.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::output {
namespace {

HandleTable<ODC, OutputContext> contexts;

BOOL GetExportCancelFlag(ODC odc) {
    return WithContext(odc, kModules.entries, [](OutputContext& context) {
        // A context without a session counts as not cancelled.
        return context.session() && context.session()->cancelled();
    });
}

void CancelExport(ODC odc) {
    WithContext(odc, kModules.entries, [](OutputContext& context) {
        if (ExportSession* session = context.session()) session->GiveUp();
        return true;
    });
}

// A failure to end an export is one of the export, and keeps the old file.
uint16_t FinishExport(OutputContext& context) {
    // Nothing may escape from here: KTODestroyODC looks at lost_call() afterwards and reports the
    // failure from there, once.
    try {
        return context.Finish();
    } catch (const OutputError& error) {
        context.LoseExport(error);
    } catch (const std::bad_alloc&) {
        context.LoseExport({kModules.entries, kOutOfGlobalMemory});
    }
    return false;
}

}  // namespace

ODC CreateContext(CallerInstance* instance, bool has_arguments, const ContextMaker& make) noexcept {
    // Without a valid instance there is no caller to report to, so the result is just a null
    // handle. Only after this check may the instance be dereferenced.
    if (!Guarded([&] { return ValidateInstance(instance); })) return {};
    return Reported(*instance, kModules.entries, kOutOfLocalMemory, [&] {
        if (!has_arguments) throw OutputError(kModules.entries, kInvalidInstance);
        const ODC odc = contexts.Add(make());
        if (!odc) throw OutputError(kModules.entries, kOutOfLocalMemory);
        return odc;
    });
}

ODC CreateFileContext(CallerInstance* instance, const char* file_name, ExportRequest* request,
                      bool has_arguments, const ContextMaker& make) noexcept {
    // A missing file name or request is folded into has_arguments, so a live handle proves that
    // both pointers can be used below.
    const ODC odc = CreateContext(instance, has_arguments && file_name && request, make);
    if (!odc) return {};
    // The handle and the callbacks are filled in before the export begins, because BeginExport
    // already receives this request.
    request->odc = odc;
    request->GetExportCancelFlag = GetExportCancelFlag;
    request->CancelExport = CancelExport;
    const auto begin = [&](OutputContext& context) { return context.BeginExport(file_name, *request); };
    if (!WithContext(odc, kModules.entries, begin, kOutOfLocalMemory)) {
        // An export that did not begin leaves neither a live context nor a handle in the request.
        contexts.Remove(odc);
        request->odc = {};
    }
    return request->odc;
}

std::shared_ptr<OutputContext> FindContext(ODC odc) noexcept {
    std::shared_ptr<OutputContext> context = contexts.Share(odc);
    if (!context) Guarded([] { ShowInvalidHandle(LoadModuleString(kInvalidContext, "")); });
    return context;
}

uint16_t KTODestroyODC(ODC odc) {
    // The handle stays good until the end, for a host that asks for the cancel flag when it gets a message.
    const ScopeExit remove([&] { contexts.Remove(odc); });
    return WithContext(odc, kModules.entries, [](OutputContext& context) -> uint16_t {
        const ExportSession* session = context.session();
        if (!session) return context.Finish();
        if (session->cancelled()) return true;
        // An export that is already lost is not finished. FinishExport can lose it too, so
        // lost_call() is asked again on the next line.
        const uint16_t done = session->lost_call() ? 0 : FinishExport(context);
        if (session->lost_call()) ReportExportFailure(context.caller(), *session->lost_call());
        return done;
    });
}

bool AbandonContextsOf(CallerInstance& instance) {
    for (const ODC odc : contexts.Handles()) {
        const OutputContext* context = contexts.Find(odc);
        // Removal without Finish is what abandons the export.
        if (context && context->BelongsTo(instance)) contexts.Remove(odc);
    }
    return true;
}

}  // namespace varnholt::output
