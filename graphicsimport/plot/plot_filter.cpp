// KTIPLT2, the filter for Linecast pen-plot files.
#include "graphicsimport/host_sink.h"
#include "graphicsimport/plot/options_dialog.h"
#include "graphicsimport/plot/pen_options.h"
#include "graphicsimport/plot/plot_strings.h"
#include "graphicsimport/plot/symbol_engine.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::plot {
namespace {

// PLT_ENGINE_FILE is not a message: SymbolEngine::Load reads it as the name of the library to
// locate.
constexpr StringResource kStrings[] = {
    {PLT_PEN_KEY, "Pen"},
    {PLT_PEN_WORD, "Pen"},
    {PLT_PEN_LABEL, "Pen %2d:  "},
    {PLT_INVALID_VALUE, "Invalid Value"},
    {PLT_BAD_WIDTH, "Pen width must be >= 0.0 and <= 0.5"},
    {PLT_BAD_COLOUR, "RGB element value must be >= 0 and <= 255"},
    {PLT_ENGINE_FILE, "KFESYM2.DLL"},
    {PLT_ENGINE_NOT_FOUND, "Can't locate KT Symbol Font Engine"},
    {PLT_ENGINE_NOT_LOADED, "Can't load KT Symbol Font Engine"},
    {PLT_ENGINE_NO_EXPORT, "GetProcAddress failure for KFE_INFO"},
    {PLT_ENGINE_INCOMPATIBLE, "Incompatible KT Symbol Font Engine"},
    {PLT_ENGINE_NO_INSTANCE, "Can't establish KT Symbol Font Engine caller instance"},
};

class PlotImporter : public Importer {
  public:
    explicit PlotImporter(ImportContext& context) : context_(context), engine_(context.instance()) {
        // The callback holds the address of this importer, so the object must stay where it was
        // built for as long as setup_ is in use. Plotter calls it for the default symbol set and
        // again at each command that selects one.
        setup_.select_symbol_set = [this](std::string_view name) { return engine_.SelectSymbolSet(name); };
    }

    bool ReadOptions() override {
        setup_.pens = ReadPens(context_);
        // A false answer from the dialog ends here, before WritePens, so the remembered pens stay
        // as they were.
        if (context_.HasFlag(IMPF_OPTIONS) && !RunPlotOptionsDialog(context_, setup_)) return false;
        if (context_.options().AreRemembered()) WritePens(context_.options(), setup_.pens);
        return true;
    }

    // With the summary of an earlier pass in setup_ the source is not scanned; otherwise
    // CheckPlotFile reads as far as the first draw or symbol.
    bool Check(Source& source) override { return setup_.summary || CheckPlotFile(source); }

    void Read(Source& source) override {
        // The begin record goes out before this pass has gathered any extents, so the summary that
        // ReadPlotObjects returns is not kept.
        HostSink sink(context_);
        ReadPlotObjects(source, setup_, sink);
    }

  private:
    ImportContext& context_;
    SymbolEngine engine_;
    // Declared after engine_ and so destroyed before it: the callback inside never outlives the
    // engine it calls.
    PlotSetup setup_;
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 115,
    .capability = MaskOf(DR_POINT, DR_POLYLINE, DR_POLYGON, DR_TEXT),
    .short_name = "KTIPLT",
    .long_name = "Varnholt Linecast",
    .extension = "PLT",
    .version_text = "1.06",
    .source_module = "pltinter",
    .SetupImport = NewImporter<PlotImporter>,
    .strings = kStrings,
    .has_palette = true,
};

}  // namespace
}  // namespace varnholt::graphicsimport::plot

const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::plot::kFilter; }
