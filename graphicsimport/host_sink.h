// The sink of a running import: records and messages go to the host.
#pragma once

#include "graphicsimport/drawing_sink.h"
#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport {

class HostSink : public DrawingSink {
  public:
    explicit HostSink(ImportContext& context) : context_(context) {}

    void Progress() override { context_.UpdateImportProgress(); }

    bool Report(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags,
                std::string_view argument) override {
        return context_.ReportImportError(site, string_id, input_line, flags, argument);
    }

  private:
    void Send(DrawingRecord& record) override;

    ImportContext& context_;
};

}  // namespace varnholt::graphicsimport
