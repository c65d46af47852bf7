// The options step and the options dialog of the BNA, KTB and BLN filters.
#pragma once

#include "graphicsimport/boundary/boundary_files.h"
#include "graphicsimport/host_sink.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport {

inline constexpr DrawingRecordMask kBoundaryRecords = MaskOf(DR_POINT, DR_POLYLINE, DR_POLYGON);

struct BoundaryDialog {
    const char* caption;
    const char* name;

    // Null for a format that names its projection itself, and so has no such option.
    const char* name_with_projection = nullptr;
};

class BoundaryImporter : public Importer {
  public:
    bool ReadOptions() override;

  protected:
    BoundaryImporter(ImportContext& context, const BoundaryDialog& dialog)
        : context_(context), sink_(context), dialog_(dialog) {}

    ImportContext& context_;
    HostSink sink_;
    BoundaryOptions options_;

  private:
    bool HasProjection() const { return dialog_.name_with_projection != nullptr; }
    DialogTemplate Layout() const;
    LRESULT OptionsDlgProc(const Message& message);

    BoundaryDialog dialog_;
};

}  // namespace varnholt::graphicsimport
