#include "host/targets.h"

#include <cmath>
#include <new>

#include "host/errors.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/png.h"
#include "platform/graphics/printer.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/system.h"
#include "platform/kernel/text.h"

namespace varnholt::host {
namespace {

// The longer side of a page, in device units.
constexpr int kPictureSide = 1024;
constexpr int kMetafileSide = 10'000;
constexpr int kDxfSide = 32'000;
constexpr int kPageInches = 10;

// A picture or document that the host writes itself fails as a processor's export does: in one line that
// names the cause, and says what became of the file.
[[noreturn]] void FailExport(const std::string& cause) {
    throw HostError(cause + "; the export file was not written");
}

[[noreturn]] void FailToWrite(const std::string& path) {
    const int error = GetLastError();
    FailExport("Unable to write " + path + (error ? ": " + ErrorText(error) : ""));
}

bool HasExtension(std::string_view path, std::string_view extension) {
    return EqualsIgnoreCase(ExtensionOf(path), extension);
}

// A page of the artwork's shape, whose longer side is `longer_side` units. The other side is rounded to whole
// units, and the artwork fills the page: it is fitted to the sides as they were before they were rounded.
Page ShapedPage(const Imaging& imaging, const ExtentRect& extents, int longer_side) {
    const double width = extents.max_x - extents.min_x;
    const double height = extents.max_y - extents.min_y;
    const double scale = longer_side / std::max(width, height);
    const auto side = [&](double length) {
        return std::max(1, static_cast<int>(std::lround(length * scale)));
    };
    const SIZE size{side(width), side(height)};
    return {imaging.table(), {}, size, PageFit::Of(extents, size, scale)};
}

OpIdentity IdentityOf(const Imaging& imaging, int16_t index) {
    OpDescriptor descriptor{{.requested_version = kOutputProcessorVersion}};
    Require(imaging->IMAGetOpInfo(index, &descriptor));
    return descriptor.identity;
}

void WritePicture(const Imaging& imaging, const Artwork& artwork, const std::string& path) {
    Page page = ShapedPage(imaging, artwork.extents, kPictureSide);
    const SIZE size = page.size;
    const GdiObject bitmap(CreateBitmap(size.cx, size.cy, false));
    const OwnedGdc screen(imaging, imaging->IMACreateWindowGDC({}, kNativeProcessor, 0));
    const OwnedGdc gdc(imaging, imaging->IMACreateBitmapGDC(screen.get(), kNativeProcessor, 0));
    const HDC dc = imaging->IMAGetWindowsDC(gdc.get());
    const SelectedObject selected(dc, bitmap.get());
    if (!selected) throw std::bad_alloc();
    FillRect(dc, {0, 0, size.cx, size.cy}, GetStockObject(WHITE_BRUSH));
    page.gdc = gdc.get();
    artwork.draw(page);
    std::string bytes;
    try {
        bytes = EncodePng(bitmap.get());
    } catch (const std::bad_alloc&) {
        FailExport("Out of global memory");
    }
    SetLastError(0);
    if (bytes.empty() || !ReplaceFile(path, bytes)) FailToWrite(path);
}

// An export whose drawing failed keeps the old file. A processor that has failed a call says so in a window
// at once, and otherwise when its context is destroyed, with what became of the file. Any other failure, of
// the imaging library or of the host, has been told already, and the export is cancelled so that its context
// goes without a word.
void GiveUp(const Client& client, int former_failures, const ExportRequest& request) {
    if (client.window() || client.output_failures() == former_failures) request.CancelExport(request.odc);
}

// The page's corners in the drawing's own units let a DXF file keep its coordinates.
ExportRequest RequestFor(const Client& client, const Page& page, int resolution) {
    const auto narrowed = [](double value) { return static_cast<float>(std::clamp(value, -1e37, 1e37)); };
    const DrawingPoint corner = page.fit.top_left;
    const RECT box(0, 0, page.size.cx, page.size.cy);
    return {.owner = client.window(),
            .flags = static_cast<uint16_t>(client.window() ? EXPF_WAITCURSOR | EXPF_STATUS |
                                                                 EXPF_DISABLEOWNER | EXPF_PUMP | EXPF_OPTIONS
                                                           : 0),
            .origin_y = static_cast<float>(page.size.cy),
            .resolution = static_cast<int16_t>(resolution),
            .bounding_box = box,
            .device_page = box,
            .drawing_page = {narrowed(corner.x), narrowed(corner.y),
                             narrowed(corner.x + page.size.cx / page.fit.scale),
                             narrowed(corner.y - page.size.cy / page.fit.scale)},
            .options = client.options().c_str()};
}

void WriteThroughProcessor(const Client& client, const Imaging& imaging, const Artwork& artwork,
                           const std::string& path) {
    int16_t index = 0;
    Require(imaging->IMAFindOpForFile(path.c_str(), &index) == kExportChosen);
    const OpIdentity identity = IdentityOf(imaging, index);
    const bool is_dxf = EqualsIgnoreCase(FieldText(identity.extension), "DXF");
    if (is_dxf && artwork.is_pictures_only)
        throw HostError("a picture is not written to .dxf; choose .wmf, .clp, .png or .pdf");
    const int side = is_dxf ? kDxfSide : kMetafileSide;
    Page page = ShapedPage(imaging, artwork.extents, side);
    page.is_outline_only = is_dxf;
    const SIZE size = page.size;

    if (artwork.define_line_styles) artwork.define_line_styles(page);
    ExportRequest request = RequestFor(client, page, side / kPageInches);
    request.identity = identity;
    const int former_failures = client.output_failures();
    OwnedGdc gdc(imaging, imaging->IMACreateFileGDC(path.c_str(), &request, index, 0));
    page.gdc = gdc.get();
    page.is_cancelled = [&] { return request.GetExportCancelFlag(request.odc) != 0; };
    const POINT origin;
    const POINT extent(size.cx, size.cy);
    imaging->IMASetMapMode(page.gdc, MM_ANISOTROPIC);
    imaging->IMASetWindow(page.gdc, &origin, &extent);
    ScopeExit give_up([&] { GiveUp(client, former_failures, request); });
    artwork.draw(page);
    give_up.Dismiss();
    Require(gdc.Destroy());
}

}  // namespace

void DrawFitted(const Imaging& imaging, GDC gdc, SIZE size, const Artwork& artwork) {
    artwork.draw({imaging.table(), gdc, size, PageFit::Of(artwork.extents, size)});
}

void PrintArtwork(const Imaging& imaging, const Artwork& artwork, const std::string& pdf_path) {
    const bool is_wide =
        artwork.extents.max_x - artwork.extents.min_x > artwork.extents.max_y - artwork.extents.min_y;
    const DEVMODE mode{is_wide ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT};
    SetLastError(0);
    const OwnedGdc gdc(
        imaging, imaging->IMACreatePrinterGDC("PDF", "PDF", pdf_path.c_str(), &mode, kNativeProcessor, 0));
    const HDC dc = imaging->IMAGetWindowsDC(gdc.get());
    ScopeExit abort([&] { AbortDoc(dc); });
    // A printer cannot print at the paper's edge.
    const int margin = GetDeviceCaps(dc, LOGPIXELSX) / 2;
    const POINT corner(margin, margin);
    imaging->IMASetViewport(gdc.get(), &corner, nullptr);
    DrawFitted(imaging, gdc.get(),
               {GetDeviceCaps(dc, HORZRES) - 2 * margin, GetDeviceCaps(dc, VERTRES) - 2 * margin}, artwork);
    // Only a document that has been ended whole may replace the file: whatever stops the end, also one that
    // throws, gives it up before the context goes.
    if (!EndDoc(dc)) FailToWrite(pdf_path);
    abort.Dismiss();
}

bool IsDrawingTarget(const Imaging& imaging, std::string_view path) {
    if (HasExtension(path, "png") || HasExtension(path, "pdf")) return true;
    for (int16_t index = 0; index < imaging->IMAGetOpCount(); ++index) {
        if (HasExtension(path, FieldText(IdentityOf(imaging, index).extension))) return true;
    }
    return false;
}

void ExportArtwork(const Client& client, const Imaging& imaging, const Artwork& artwork,
                   const std::string& path) {
    if (HasExtension(path, "png")) return WritePicture(imaging, artwork, path);
    if (HasExtension(path, "pdf")) return PrintArtwork(imaging, artwork, path);
    WriteThroughProcessor(client, imaging, artwork, path);
}

}  // namespace varnholt::host
