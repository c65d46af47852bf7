/*
 * Starts and ends the imaging library, chooses faces for the names in old files, and maps drawing
 * coordinates to the page. Imaging fills the entry table that the rest of the host draws through,
 * so it has to exist before a context is made. SetFace and PageFit keep no state of their own.
 */
#include "host/imaging.h"

#include "host/errors.h"
#include "platform/kernel/text.h"
#include "runtime/locator.h"

namespace varnholt::host {
namespace {

constexpr char kSymbolFace[] = "Standard Symbols PS";

constexpr char kTypeManagerModule[] = "ATM.DLL";

// Clamps first, so 4e12 becomes 1e9.
float Narrowed(double value) {
    constexpr double kFarthest = 1e9;
    return static_cast<float>(std::clamp(value, -kFarthest, kFarthest));
}

}  // namespace

Imaging::Imaging(const Client& client)
    : type_manager_(LocateFile(GetProgramModule(), kTypeManagerModule).value_or("")),
      library_(LoadVersioned(kImagingLibrary, kImagingInfoExport, kImagingVersion)) {
    const ClientInitBlock block = client.InitBlock(kImagingVersion);
    auto* init = library_.Find<ImaInitEntry>(kImagingInitExport);
    // If this throws, the destructor does not run, and IMATerminate is not called for a library
    // that never started.
    Require(init && init(&block, &table_));
}

Imaging::~Imaging() { table_.IMATerminate(); }

OwnedGdc::OwnedGdc(const Imaging& imaging, GDC gdc) : imaging_(imaging), gdc_(gdc) { Require(gdc != GDC{}); }

const char* StandInFor(std::string_view face) {
    constexpr std::pair<std::string_view, const char*> kStandIns[] = {
        {"ARIAL", "Liberation Sans"},    {"HELV", "Liberation Sans"},    {"TIMES", "Liberation Serif"},
        {"TMS RMN", "Liberation Serif"}, {"COURIER", "Liberation Mono"}, {"SYMBOL", kSymbolFace}};
    for (const auto& [start, stand_in] : kStandIns) {
        if (EqualsIgnoreCase(face.substr(0, start.size()), start)) return stand_in;
    }
    return nullptr;
}

bool SetFace(const ImaEntryTable& imaging, GDC gdc, const std::string& name, StyleWord style) {
    const char* stand_in = StandInFor(name);
    // The character set weighs more than the name when a face is chosen.
    if (stand_in == kSymbolFace) style &= ~kStyleCharSet;
    imaging.IMASetFaceName(gdc, stand_in ? stand_in : name.c_str());
    imaging.IMASetFaceStyle(gdc, style | kStyleOutlines | kStyleBitmaps);
    return stand_in != nullptr;
}

PageFit PageFit::Of(const ExtentRect& extents, SIZE page) {
    const double width = extents.max_x - extents.min_x;
    const double height = extents.max_y - extents.min_y;
    // At least one device unit a side keeps the scale above zero, as it is divided by later.
    // Extents 200 by 100 on a page of 400 by 400 give min(2, 4) = 2.
    return Of(extents, page, std::min(std::max(page.cx, 1) / width, std::max(page.cy, 1) / height));
}

PageFit PageFit::Of(const ExtentRect& extents, SIZE page, double scale) {
    const double width = extents.max_x - extents.min_x;
    const double height = extents.max_y - extents.min_y;
    // For extents from (0, 0) to (200, 100) at scale 2 on that page, the corner is (0, 150), which
    // leaves 100 device units free above and below.
    return {scale,
            {extents.min_x - (page.cx / scale - width) / 2, extents.max_y + (page.cy / scale - height) / 2}};
}

WorldPoint2D PageFit::operator()(DrawingPoint point) const {
    return {Length(point.x - top_left.x), Length(top_left.y - point.y)};
}

float PageFit::Length(double length) const { return Narrowed(length * scale); }

}  // namespace varnholt::host
