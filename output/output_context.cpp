/*
 * Starts an export and keeps the frame's attribute stack in step with the processor's own through
 * PushState and PopState.
 */
#include "output/output_context.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::output {

bool OutputContext::BeginExport(std::string_view file_name, const ExportRequest& request) {
    if (request.resolution <= 0) throw OutputError(kModules.entries, kCannotCreateContext);
    const bool prepared = [&] {
        // The options that the preparation writes back replace the profile once, at its end.
        const ProfileBatch options_step;
        // The session must exist before the processor prepares it, and Begin runs only after the
        // user has accepted.
        return PrepareExport(session_.emplace(caller_, file_name, request));
    }();
    if (!prepared) return false;
    session_->Begin();
    return true;
}

void OutputContext::Push() {
    saved_attributes_.push_back(attributes_);
    // If PushState throws, the copy comes off again, so both stacks keep the same depth.
    ScopeExit undo([&] { saved_attributes_.pop_back(); });
    PushState();
    undo.Dismiss();
}

void OutputContext::Pop() {
    if (saved_attributes_.empty()) throw OutputError(kModules.entries, kNothingPushed);
    // Goes first, so that a throw leaves the attributes and their stack untouched.
    PopState();
    attributes_ = std::move(saved_attributes_.back());
    saved_attributes_.pop_back();
}

}  // namespace varnholt::output
