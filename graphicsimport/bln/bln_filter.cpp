// KTIBLN2, the filter for boundary-line files.
#include "graphicsimport/bln/bln_reader.h"
#include "graphicsimport/boundary/boundary_importer.h"

namespace varnholt::graphicsimport::bln {
namespace {

// Joins the options step of BoundaryImporter to the BLN reader. Naming a second dialog, the one
// with the projection, is what gives this format its projection option.
class BlnImporter : public BoundaryImporter {
  public:
    explicit BlnImporter(ImportContext& context)
        : BoundaryImporter(context,
                           {"KT Blanking Import Options", "BLNOPTIONSDLG", "BLNOPTIONSWITHPROJDLG"}) {}

    bool Check(Source& source) override { return TestBlnFile(source); }
    // `options_` holds what ReadOptions settled. Without that step, the defaults of
    // BoundaryOptions would apply.
    void Read(Source& source) override { ImportBln(source, options_, sink_); }
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 114,
    .capability = kBoundaryRecords,
    .short_name = "KTIBLN",
    .long_name = "Varnholt Boundary Line",
    .extension = "BLN",
    .version_text = "1.04",
    .source_module = "blninter",
    .SetupImport = NewImporter<BlnImporter>,
};

}  // namespace
}  // namespace varnholt::graphicsimport::bln

// The BNA filter defines this same function, so the two filters cannot be linked into one module.
const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::bln::kFilter; }
