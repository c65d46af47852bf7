#include "host/math_text.h"

#include "host/errors.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::host {
namespace {

// The artwork's unit is the height of its text.
constexpr float kMeasuringHeight = 100;
constexpr double kMargin = 0.25;

// The imaging library's table, but that a face named in the markup is drawn in this machine's equivalent.
ImaEntryTable WithInstalledFaces(ImaEntryTable table) {
    static decltype(table.IMASetFaceName) set_face_name = nullptr;
    set_face_name = table.IMASetFaceName;
    table.IMASetFaceName = [](GDC gdc, const char* name) {
        const char* stand_in = StandInFor(name);
        return set_face_name(gdc, stand_in ? stand_in : name);
    };
    return table;
}

}  // namespace

template <typename Entry>
Entry& MathText::Export(const char* name) const {
    Entry* entry = library_.Find<Entry>(name);
    if (!entry) throw HostError(std::string("cannot load ") + kMathTextLibrary);
    return *entry;
}

MathText::MathText(const Client& client, const Imaging& imaging)
    : client_(client),
      imaging_(imaging),
      drawing_(WithInstalledFaces(imaging.table())),
      library_(Client::Locate(kMathTextLibrary)) {
    MtxInfoBlock info{kMathTextVersion};
    const ClientInitBlock block = client.InitBlock(kMathTextVersion);
    if (Export<MtxInfoEntry>("MTX_INFO")(&info))
        caller_ = Export<MtxInitEntry>("MTX_INIT")(&block, &drawing_);
    Require(caller_ != MtxCallerHandle{});
}

MathText::~MathText() { Export<MtxDoneEntry>("MTX_DONE")(caller_); }

TextBounds MathText::Measure(GDC gdc, const std::string& markup, float height) const {
    SetFace(imaging_.table(), gdc, "Arial", kStyleNormal | kStyleAnsi);
    imaging_->IMASetTextHeight(gdc, height);
    imaging_->IMASetTextAlign(gdc, kTextLeft | kTextTop);
    const ScopeExit close([&] { Export<MtxCloseContextEntry>("MTX_CLOSECONTEXT")(caller_, gdc); });
    TextBounds bounds;
    Require(Export<MtxGetTextBoundsEntry>("MTX_GETTEXTBOUNDS")(caller_, gdc, markup.c_str(), &bounds));
    return bounds;
}

// The formatter has no middle alignment, and keeps quiet about faults in a text whose bounds it is given.
void MathText::Draw(const Page& page, const std::string& markup) const {
    const TextBounds bounds = Measure(page.gdc, markup, page.fit.Length(1));
    const WorldPoint2D middle = page.fit({});
    const WorldPoint2D corner{middle.x - (bounds.x0 + bounds.x1) / 2, middle.y - (bounds.y1 - bounds.y0) / 2};
    const ScopeExit close([&] { Export<MtxCloseContextEntry>("MTX_CLOSECONTEXT")(caller_, page.gdc); });
    Require(Export<MtxTextOutEntry>("MTX_TEXTOUT")(caller_, page.gdc, &corner, markup.c_str(), nullptr));
}

Artwork MathText::ArtworkOf(std::string markup) const {
    const OwnedGdc screen(imaging_, imaging_->IMACreateWindowGDC({}, kNativeProcessor, 0));
    const TextBounds bounds = Measure(screen.get(), markup, kMeasuringHeight);
    const double across = std::abs(bounds.x1 - bounds.x0) / kMeasuringHeight / 2 + kMargin;
    const double up = std::abs(bounds.y1 - bounds.y0) / kMeasuringHeight / 2 + kMargin;
    const ExtentRect extents{-across, up, across, -up};

    // Only drawing reports a fault in the markup, and it then succeeds with a notice in the text's place.
    constexpr SIZE kTrialSize{100, 100};
    Draw({imaging_.table(), screen.get(), kTrialSize, PageFit::Of(extents, kTrialSize)}, markup);
    Require(!client_.has_explained());
    return {extents, [this, markup = std::move(markup)](const Page& page) { Draw(page, markup); }};
}

}  // namespace varnholt::host
