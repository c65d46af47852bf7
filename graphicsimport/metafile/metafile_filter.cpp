// KTIWMF2, the import filter for Windows metafiles and clipboard files. It has no options.

#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "graphicsimport/host_sink.h"
#include "graphicsimport/metafile/metafile_reader.h"
#include "platform/graphics/drawing.h"
#include "platform/windowing/painting.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::metafile {
namespace {

// Measures texts as the face that the machine has for their font draws them, in the font's own units. The
// widths of a face grow with its height, so each face is made once, at one height, and measures every size
// of it: a picture may change its font for every text and in as many sizes as it likes, and costs one face
// for each name that it gives. Making a face costs much more than measuring with it, so the faces are kept,
// up to a number that no sensible picture names at once. Beyond it, the one used longest ago goes.
class FaceMeasure {
  public:
    double TextWidth(const LOGFONT& font, std::string_view text) {
        // A width of its own does not grow with the height, and the system font's size is no height.
        const bool is_scaled = font.height != 0 && font.width == 0;
        LOGFONT face = font;
        if (is_scaled) face.height = font.height < 0 ? -kMeasuringHeight : kMeasuringHeight;
        Select(std::string(reinterpret_cast<const char*>(&face), sizeof face), face);
        const double width = GetTextExtent(dc_.get(), text).cx;
        return is_scaled ? width * std::abs(font.height) / kMeasuringHeight : width;
    }

  private:
    static constexpr size_t kKeptFaces = 1024;
    // A width comes in whole units, which at this height are a small part of any text. The toolkit keeps the
    // advances of a face of this size, and reads them again for a much larger one.
    static constexpr int16_t kMeasuringHeight = 256;

    // The key is the font's bytes.
    void Select(std::string key, const LOGFONT& font) {
        if (!faces_.empty() && faces_.front().first == key) return;
        if (const auto kept = index_.find(key); kept != index_.end()) {
            faces_.splice(faces_.begin(), faces_, kept->second);
        } else {
            if (faces_.size() == kKeptFaces) {
                index_.erase(faces_.back().first);
                faces_.pop_back();
            }
            faces_.emplace_front(key, GdiObject(CreateFontIndirect(font)));
            index_.emplace(std::move(key), faces_.begin());
        }
        selected_.reset();
        selected_.emplace(dc_.get(), faces_.front().second.get());
    }

    const MemoryDC dc_;
    std::list<std::pair<std::string, GdiObject>> faces_;  // The latest used first.
    std::unordered_map<std::string, decltype(faces_)::iterator> index_;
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
