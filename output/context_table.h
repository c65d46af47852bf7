// The live output device contexts, and the way from an entry's handle to one of them.
#pragma once

#include <functional>
#include <memory>

#include "output/output_context.h"

namespace varnholt::output {

// Refers to a function that makes a context. A copy of it might be allocated, before there is a way to report
// a failure.
class ContextMaker : public std::function<std::shared_ptr<OutputContext>()> {
  public:
    template <typename Make>
    ContextMaker(const Make& make) noexcept : function(std::cref(make)) {}
};

// The body of a creation entry. `has_arguments` says that none which the entry needs is missing.
ODC CreateContext(CallerInstance* instance, bool has_arguments, const ContextMaker& make) noexcept;

// The same for an export, which it also begins.
ODC CreateFileContext(CallerInstance* instance, const char* file_name, ExportRequest* request,
                      bool has_arguments, const ContextMaker& make) noexcept;

// Null for a handle that is not live. There is no caller to tell then, so a box says so.
std::shared_ptr<OutputContext> FindContext(ODC odc) noexcept;

uint16_t KTODestroyODC(ODC odc);

// The FreePluginInstance of a processor. An export that was never finished leaves no file.
bool AbandonContextsOf(CallerInstance& instance);

// The body of any other entry. The context stays alive meanwhile, also if a message that is dispatched on the
// way destroys it.
template <typename Context = OutputContext, typename Body>
auto WithContext(ODC odc, ReportSite site, Body&& body,
                 uint16_t out_of_memory = kOutOfGlobalMemory) noexcept {
    const std::shared_ptr<OutputContext> context = FindContext(odc);
    if (!context) return std::invoke_result_t<Body, Context&>{};
    return Reported(context->caller(), site, out_of_memory, [&] {
        try {
            return body(static_cast<Context&>(*context));
        } catch (const std::bad_alloc&) {
            context->LoseExport({site, out_of_memory});
            throw;
        }
    });
}

// The body of a drawing entry. A drawing that fails leaves out what it was to draw, so an export keeps the
// old file then.
template <typename Context = OutputContext, typename Body>
BOOL Draw(ODC odc, Body&& body, uint16_t line = std::source_location::current().line()) noexcept {
    return WithContext<Context>(odc, {kModules.drawing, line}, [&](Context& context) {
        if (ExportSession* session = context.session()) session->KeepResponsive();
        try {
            return body(context);
        } catch (const OutputError& error) {
            context.LoseExport(error);
            throw;
        }
    });
}

// An argument that must not be null.
template <typename T>
T& Required(T* argument, ReportSite site = kModules.entries) {
    if (!argument) throw OutputError(site, kBadParameter);
    return *argument;
}

// An array argument and its count, which must not be negative.
template <typename T>
std::span<T> RequiredArray(T* items, int count, ReportSite site = kModules.entries) {
    if (count < 0 || (count > 0 && !items)) throw OutputError(site, kBadParameter);
    return {items, static_cast<size_t>(count)};
}

}  // namespace varnholt::output
