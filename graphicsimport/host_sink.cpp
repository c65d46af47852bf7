/*
 * Passes drawing records to the host through the import context, after adding the plug-in's id and
 * the context to a DR_BEGIN record.
 */
#include "graphicsimport/host_sink.h"

namespace varnholt::graphicsimport {

void HostSink::Send(DrawingRecord& record) {
    if (record.type == DR_BEGIN) {
        auto& begin = static_cast<BeginRecord&>(record);
        begin.plugin_id = context_.instance().plugin_id;
        begin.context = &context_;
    }
    context_.SendRecord(record);
}

}  // namespace varnholt::graphicsimport
