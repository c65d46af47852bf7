// KTIWMF2, the import filter for Windows metafiles and clipboard files. It has no options.

#include <cstring>
#include <optional>

#include "graphicsimport/host_sink.h"
#include "graphicsimport/metafile/metafile_reader.h"
#include "platform/graphics/drawing.h"
#include "platform/windowing/painting.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::metafile {
namespace {

// Measures texts as the face that the machine has for their font draws them, in the font's own units. It
// keeps the latest font, which most texts share with the one before.
class FaceMeasure {
  public:
    double TextWidth(const LOGFONT& font, std::string_view text) {
        if (!selected_ || std::memcmp(&font, &font_, sizeof font) != 0) {
            selected_.reset();
            font_ = font;
            face_ = GdiObject(CreateFontIndirect(font));
            selected_.emplace(dc_.get(), face_.get());
        }
        return GetTextExtent(dc_.get(), text).cx;
    }

  private:
    const MemoryDC dc_;
    LOGFONT font_;
    GdiObject face_;
    std::optional<SelectedObject> selected_;
};

constexpr StringResource kStrings[] = {
    {WMF_NO_PATTERN, "No destination bitmap to create bit pattern on"},
};

class MetafileImporter : public Importer {
  public:
    explicit MetafileImporter(ImportContext& context) : sink_(context) {}

    bool Check(Source& source) override {
        CheckMetafile(source);
        return true;
    }

    void Read(Source& source) override {
        FaceMeasure faces;
        ReadMetafile(
            source, sink_,
            {.background_colour = GetSysColor(COLOR_BACKGROUND),
             .text_colour = GetSysColor(COLOR_WINDOWTEXT)},
            [&faces](const LOGFONT& font, std::string_view text) { return faces.TextWidth(font, text); });
    }

  private:
    HostSink sink_;
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 121,
    .capability = MaskOf(DR_POINT, DR_POLYLINE, DR_POLYGON, DR_TEXT, DR_ELLIPSE, DR_ARC, DR_BITMAP, DR_PIE,
                         DR_CHORD, DR_RECTANGLE, DR_ROUNDRECT),
    .short_name = "KTIWMF",
    .long_name = "Windows Metafile",
    .extension = "CLP",
    .version_text = "1.07",
    .source_module = "wmfimp",
    .SetupImport = NewImporter<MetafileImporter>,
    .strings = kStrings,
    .credits =
        "Windows Metafile Import Filter\n\nWritten by the developers of the Varnholt libraries.\n\n"
        "Thank you for using it.",
};

}  // namespace
}  // namespace varnholt::graphicsimport::metafile

const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::metafile::kFilter; }
