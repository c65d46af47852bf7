// KTIKTB2, the filter for binary boundary files.
#include "graphicsimport/boundary/boundary_importer.h"
#include "graphicsimport/ktb/ktb_reader.h"

namespace varnholt::graphicsimport::ktb {
namespace {

// Hands the base class its option dialog's names. The base's options_ and sink_ then go straight
// into the reader.
class KtbImporter : public BoundaryImporter {
  public:
    explicit KtbImporter(ImportContext& context)
        : BoundaryImporter(context, {"KT Boundary Import Options", "KTBOPTIONSDLG"}) {}

    // Leaves the source at the first object when the header fits. Read does not rely on that, as
    // ImportKtb goes through the header again from its fixed offset.
    bool Check(Source& source) override { return TestKtbFile(source); }
    void Read(Source& source) override { ImportKtb(source, options_, sink_); }
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 109,
    .capability = kBoundaryRecords,
    .short_name = "KTIKTB",
    .long_name = "Varnholt Boundary",
    .extension = "KTB",
    .version_text = "1.04",
    .source_module = "ktbinter",
    .SetupImport = NewImporter<KtbImporter>,
};

}  // namespace
}  // namespace varnholt::graphicsimport::ktb

const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::ktb::kFilter; }
