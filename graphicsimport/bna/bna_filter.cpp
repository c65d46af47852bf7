// KTIBNA2, the filter for Atlas boundary files.
#include "graphicsimport/bna/bna_reader.h"
#include "graphicsimport/boundary/boundary_importer.h"
#include "runtime/format_text.h"

namespace varnholt::graphicsimport::bna {
namespace {

enum : uint16_t { BNA_BAD_AREA = 11600, BNA_TOO_FEW_POINTS, BNA_ISLAND_AT_FIRST_POINT, BNA_NOT_CLOSED };

// The first text is the question whether to go on. The others come before it and say what is
// wrong, each taking the ID and then the vertex, in the order in which AskAbout passes them.
constexpr StringResource kStrings[] = {
    {BNA_BAD_AREA, "Area not in correct format!\r\nIgnore further occurences?"},
    {BNA_TOO_FEW_POINTS, "Area contains too few points!\r\nPrimary ID='%s'\r\nAt vertex #%ld"},
    {BNA_ISLAND_AT_FIRST_POINT, "Subarea point = first area point!\r\nPrimary ID='%s'\r\nAt vertex #%ld"},
    {BNA_NOT_CLOSED, "Area not properly closed!\r\nPrimary ID='%s'\r\nAt vertex #%ld"},
};

// By RingFault::Kind.
constexpr uint16_t kFaultMessages[] = {BNA_TOO_FEW_POINTS, BNA_ISLAND_AT_FIRST_POINT, BNA_NOT_CLOSED};

// Adds the handling of bad areas to the shared options step. ImportBna calls back for an area it
// leaves out; when AskAbout returns, reading goes on with the next object, and when it throws, the
// import ends.
class BnaImporter : public BoundaryImporter {
  public:
    explicit BnaImporter(ImportContext& context)
        : BoundaryImporter(context,
                           {"Atlas Boundary Import Options", "BNAOPTIONSDLG", "BNAOPTIONSWITHPROJDLG"}) {}

    bool Check(Source& source) override { return TestBnaFile(source); }

    void Read(Source& source) override {
        ImportBna(source, options_, sink_, [this](const BadArea& area) { AskAbout(area); });
    }

  private:
    // The user hears of the first bad area only.
    void AskAbout(const BadArea& area) {
        // The flag is set before anything is shown. It matters only after the user agrees to go
        // on, since a refusal ends the import: later bad areas are then left out without a
        // message.
        if (std::exchange(muted_, true)) return;
        // The kind serves as an index, so a new RingFault::Kind needs an entry at the same place
        // in the table. kNotClosed, for one, is 2 and picks the third entry.
        const uint16_t id = kFaultMessages[area.fault.kind];
        const std::string text = FormatText(LoadModuleString(id, ""), area.primary_id, area.fault.vertex);
        // Two messages follow each other: this one gives the details of the fault, and the next
        // asks whether to ignore further ones. A false answer to that stops the import.
        ReportMessage(context_.instance(), "bnaimp", id, text.c_str(), kFailingError);
        if (!context_.ReportImportError("bnaimp", BNA_BAD_AREA, area.line, MSG_QUERY))
            throw ImportStopped(BNA_BAD_AREA);
    }

    bool muted_ = false;
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 108,
    .capability = kBoundaryRecords,
    .short_name = "KTIBNA",
    .long_name = "Atlas Boundary (ASCII)",
    .extension = "BNA",
    .version_text = "1.06",
    .source_module = "bnainter",
    .SetupImport = NewImporter<BnaImporter>,
    .strings = kStrings,
};

}  // namespace
}  // namespace varnholt::graphicsimport::bna

const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::bna::kFilter; }
