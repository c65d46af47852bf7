#include "host/math_text.h"

#include "host/errors.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::host {
namespace {

// The artwork's unit is the height of its text.
constexpr float kMeasuringHeight = 100;
constexpr double kMargin = 0.25;

}  // namespace

template <typename Entry>
Entry& MathText::Export(const char* name) const {
    Entry* entry = library_.Find<Entry>(name);
    if (!entry) throw HostError(std::string("cannot load ") + kMathTextLibrary);
    return *entry;
}

MathText::MathText(const Client& client, const Imaging& imaging)
    : imaging_(imaging), library_(Client::Locate(kMathTextLibrary)) {
    MtxInfoBlock info{kMathTextVersion};
    const ClientInitBlock block = client.InitBlock(kMathTextVersion);
    if (Export<MtxInfoEntry>("MTX_INFO")(&info))
        caller_ = Export<MtxInitEntry>("MTX_INIT")(&block, &imaging.table());
    Require(caller_ != MtxCallerHandle{});
}

MathText::~MathText() { Export<MtxDoneEntry>("MTX_DONE")(caller_); }

TextBounds MathText::Measure(GDC gdc, const std::string& markup, float height) const {
    SetFace(imaging_.table(), gdc, "Arial", kStyleNormal | kStyleAnsi);
    imaging_->IMASetTextHeight(gdc, height);
    imaging_->IMASetTextAlign(gdc, kTextLeft | kTextBaseline);
    const ScopeExit close([&] { Export<MtxCloseContextEntry>("MTX_CLOSECONTEXT")(caller_, gdc); });
    TextBounds bounds;
    Require(Export<MtxGetTextBoundsEntry>("MTX_GETTEXTBOUNDS")(caller_, gdc, markup.c_str(), &bounds));
    return bounds;
}

void MathText::Draw(const Page& page, const std::string& markup) const {
    const TextBounds bounds = Measure(page.gdc, markup, page.fit.Length(1));
    imaging_->IMASetTextAlign(page.gdc, kTextCentre | kTextMiddle);
    const WorldPoint2D middle = page.fit({});
    const ScopeExit close([&] { Export<MtxCloseContextEntry>("MTX_CLOSECONTEXT")(caller_, page.gdc); });
    Require(Export<MtxTextOutEntry>("MTX_TEXTOUT")(caller_, page.gdc, &middle, markup.c_str(), &bounds));
}

Artwork MathText::ArtworkOf(std::string markup) const {
    const OwnedGdc screen(imaging_, imaging_->IMACreateWindowGDC({}, kNativeProcessor, 0));
    const TextBounds bounds = Measure(screen.get(), markup, kMeasuringHeight);
    const double across = std::abs(bounds.x1 - bounds.x0) / kMeasuringHeight / 2 + kMargin;
    const double up = std::abs(bounds.y1 - bounds.y0) / kMeasuringHeight / 2 + kMargin;
    return {{-across, up, across, -up},
            [this, markup = std::move(markup)](const Page& page) { Draw(page, markup); }};
}

}  // namespace varnholt::host
