// KFEATM2: the Type 1 faces of Adobe Type Manager, when the host has loaded that before this library.

#include "fonts/engines/atm/atm_outline.h"
#include "fonts/engines/atm/messages.h"
#include "runtime/format_text.h"

namespace varnholt::fonts {
namespace {

constexpr DeviceEngine kAtm = {kStrokePrecision,  "atmgen",          kCannotCreateDC,
                               kCannotCreateFont, kCannotSelectFont, kCannotSelectBitmap,
                               kCannotDraw,       kCannotMeasure,    kBadMetrics};

constexpr int kOldestVersion = 150;
constexpr int16_t kEm = 500;
constexpr int16_t kEstimatedLineThickness = 50;

// Shared by the listing and by every face. InitEngine binds it, and until then ListAtmFaces finds
// nothing.
AtmClient atm;

class AtmFace : public DeviceFace {
  public:
    explicit AtmFace(const FaceRecord& record) : DeviceFace(kAtm, record, kEm) {}

    // An empty result becomes the general warning with the face's name and the character;
    // TraceOutline's own warnings for oversized outlines pass through unchanged.
    std::string RenderOutline(int code) override {
        if (auto outline = TraceOutline(atm, DesignFont().dc(), code)) return std::move(*outline);
        throw EngineMessage{"atmotl", kCannotTrace,
                            FormatText(LoadModuleString(kCannotTrace), record().name, code), MSG_WARNING};
    }

  private:
    FaceData MeasureFace() override {
        FaceData data = DeviceFace::MeasureFace();
        // A thickness of zero is taken as no decoration data, and estimates based on a tenth of
        // the em are used instead.
        if (data.metrics.underline_thickness == 0)
            EstimateDecorations(data.metrics, record().style, kEstimatedLineThickness);
        return data;
    }

    // The box has y upwards. Left -10, right 240, top 350 and bottom -100 give a width of 250, a
    // height of 450, an origin of -10 and a depth of 100 below the baseline. The advance is
    // fixed-point and is divided by kFixedOne.
    std::optional<CharMetrics> MeasureCharacter(int code) override {
        const auto shown = atm.BoxAndAdvance(DesignFont().dc(), code);
        if (!shown) return std::nullopt;
        const auto& [box, advance] = *shown;
        const auto word = Saturate<int16_t, int>;
        return CharMetrics{word(box.right - box.left), word(box.top - box.bottom), box.left,
                           word(-box.bottom), word(MulDiv(advance.x, 1, kFixedOne))};
    }
};

// Faces count as the same when name, style, pitch and family all agree, so one enumerated twice is
// listed once.
bool IsListed(const FaceTable& faces, const FaceRecord& record) {
    return std::ranges::any_of(faces, [&](const auto& face) {
        const FaceRecord& listed = face->record();
        return listed.style == record.style && listed.pitch_and_family == record.pitch_and_family &&
               FieldText(listed.name) == FieldText(record.name);
    });
}

}  // namespace

extern "C" BOOL KIATMENUMFACESPROC(const EnumeratedFace* face, void* data) {
    auto& listing = *static_cast<FaceListing*>(data);
    // The guard holds an exception back, as it must not travel through the system's enumeration.
    return listing.guard.Run([&] {
        // Other device fonts, such as a printer's, are enumerated as well and are passed over
        // here.
        if (!atm.IsFontAvailable(face->font)) return;
        if (const auto record = listing.RecordOf(*face); record && !IsListed(listing.faces, *record))
            listing.faces.push_back(std::make_unique<AtmFace>(*record));
    });
}

extern "C" BOOL KIATMENUMFAMILIESPROC(const char* family, FontType type, void* data) {
    // Returns true for other font types so that the enumeration goes on to the next family.
    return type != DEVICE_FONTTYPE || EnumFontFaces(family, type, KIATMENUMFACESPROC, data);
}

// Without the type manager the list is empty and nothing is reported. One that is too old, or has
// no version entry and so reads as 0, gets a warning.
static FaceTable ListAtmFaces(const CallerInstance& instance) {
    if (!atm.IsBound()) return {};
    if (atm.Version() >= kOldestVersion) return ListDeviceFaces(kAtm, instance, KIATMENUMFAMILIESPROC);
    ReportMessage(instance, "atminter", kAtmTooOld, nullptr, MSG_WARNING);
    return {};
}

const EngineDescriptor& ThisEngine() {
    static constexpr EngineDescriptor kEngine = {.plugin_id = 111,
                                                 .version_text = "1.03",
                                                 .strings = kAtmStrings,
                                                 .ListFaces = ListAtmFaces,
                                                 .InitEngine = [] {
                                                     atm.Bind();
                                                     // Succeeds even when nothing was bound; the engine
                                                     // then simply offers no faces.
                                                     return true;
                                                 }};
    return kEngine;
}

}  // namespace varnholt::fonts
