// KTIDXF2, the import filter for the Drawing Exchange Format.

#include "graphicsimport/dxf/dxf_reader.h"
#include "graphicsimport/dxf/dxf_strings.h"
#include "graphicsimport/dxf/options_dialog.h"
#include "graphicsimport/host_sink.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::dxf {
namespace {

// The texts of kColourKeyString and kLatLongKeyString are the very keys under which the options
// are stored, so a change of wording here loses what users have saved. The entries from
// kFirstKindString on are found by adding the number of an EntityKind and must keep its order:
// CIRCLE, at + 4, has the id 2008.
constexpr StringResource kStrings[] = {
    {kColourKeyString, "Color"},
    {kColourWordString, "Color"},
    {kFirstKindString, "POINT"},
    {kFirstKindString + 1, "LINE"},
    {kFirstKindString + 2, "POLYLINE"},
    {kFirstKindString + 3, "TEXT"},
    {kFirstKindString + 4, "CIRCLE"},
    {kFirstKindString + 5, "ARC"},
    {kFirstKindString + 6, "SOLID"},
    {kFirstKindString + 7, "TRACE"},
    {kFirstKindString + 8, "INSERT"},
    {kFirstKindString + 9, "SHAPE"},
    {kFirstKindString + 10, "ATTDEF"},
    {kFirstKindString + 11, "ATTRIB"},
    {kFirstKindString + 12, "DIMENSION"},
    {kFirstKindString + 13, "VPORT"},
    {kFirstKindString + 14, "3DFACE"},
    {kFirstKindString + 15, "3DLINE"},
    {kLatLongKeyString, "ProjectionLatLong"},
    {DXF_BAD_RGB, "RGB element value must be >= 0 and <= 255"},
    {DXF_INCOMPLETE_ENTITY, "Incomplete Entity"},
    {DXF_INSERTION_PASSED_OVER, "Block inserted within itself or nested too deeply; insertion ignored"},
    {DXF_BLOCK_NOT_DEFINED, "Block %s is not defined; insertion ignored"},
    {DXF_TYPES_PASSED_OVER, "Entities of types that are not read were passed over: %s"},
    {DXF_DRAWING_TOO_LARGE, "Insertions of blocks would make the drawing too large to import"},
};

class DxfImporter : public Importer {
  public:
    explicit DxfImporter(ImportContext& context) : context_(context) {}

    // Stored choices come first, so that the dialog starts from them. Leaving it with a refusal
    // returns before anything is written back.
    bool ReadOptions() override {
        options_ = ReadDxfImportOptions(context_);
        if (context_.HasFlag(IMPF_OPTIONS) && !AskDxfOptions(context_, options_, tables_)) return false;
        if (context_.options().AreRemembered()) WriteDxfImportOptions(context_.options(), options_);
        return true;
    }

    bool Check(Source& source) override { return CheckDxfFormat(source); }

    void Read(Source& source) override {
        // Tables that File Info has filled are used again, along with the warnings already noted
        // in them. Otherwise the read starts with new ones.
        DxfTables& tables = tables_ ? *tables_ : tables_.emplace();
        DrawingInfo info = {options_.lat_long ? Projection::kLatLong : Projection::kNone};
        // Asked before the read, because the extents belong to the info that opens the drawing.
        // New tables hold no points, and the info then goes out without extents.
        if (const ExtentRect extents = tables.CombinedExtents(); HoldsPoints(extents)) info.extents = extents;
        HostSink sink(context_);
        ReadDxf(source, sink, tables, options_.colours, info);
    }

  private:
    ImportContext& context_;
    DxfOptions options_;
    std::optional<DxfTables> tables_;  // Before the read, only after File Info.
};

// The capability mask names the six types of record that EntityReader sends. Another type sent
// there has to be added here.
constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 116,
    .capability = MaskOf(DR_POINT, DR_POLYLINE, DR_POLYGON, DR_TEXT, DR_ELLIPSE, DR_ARC),
    .short_name = "KTIDXF",
    .long_name = "Drawing Exchange File",
    .extension = "DXF",
    .version_text = "1.06",
    .source_module = "dxfimp.c",
    .SetupImport = NewImporter<DxfImporter>,
    .strings = kStrings,
    .has_palette = true,
};

}  // namespace
}  // namespace varnholt::graphicsimport::dxf

// The filter has static storage, so the reference outlives each import.
const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::dxf::kFilter; }
