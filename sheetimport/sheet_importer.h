// What the five worksheet import filters share above their readers.
#pragma once

#include "runtime/import/import_filter.h"
#include "sheetimport/host_sink.h"

namespace varnholt::sheetimport {

inline constexpr uint16_t kSheetCapability = 3;

// Every filter has this option. It has no effect on the reading.
inline constexpr uint16_t kFlagsKey = 2000;
inline constexpr StringResource kFlagsString{kFlagsKey, "Flags"};

class SheetImporter : public Importer {
  public:
    explicit SheetImporter(ImportContext& context) : context_(context) {}

    void Read(Source& source) final {
        HostSink sink(context_, source);
        ReadCells(source, sink);
        sink.SendEndOfCells();
    }

  protected:
    // Sends everything but the end record.
    virtual void ReadCells(Source& source, CellSink& sink) = 0;

    ImportContext& context() const { return context_; }

  private:
    ImportContext& context_;
};

}  // namespace varnholt::sheetimport
