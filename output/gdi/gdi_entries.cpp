// KTOGDI2: the output processor that draws on windows, printers, metafiles and bitmaps, and exports
// metafiles.

#include <cstring>

#include "output/context_table.h"
#include "output/frame_entries.h"
#include "output/gdi/gdi_context.h"
#include "output/gdi/gdi_strings.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/printer.h"

namespace varnholt::output::gdi {
namespace {

constexpr uint16_t kPluginId = 105;
constexpr OpCaps kEveryCapability = 0x7F;
// Used both in the strings and in the plugin descriptor, so that the two agree.
constexpr char kVersion[] = "1.04";

// Not all of these are for display: GdiContext::WriteFile compares the export's extension with
// kClipboardExtension to choose the head of the file.
constexpr StringResource kStrings[] = {
    {kLongName, "Windows GDI"},
    {kShortName, "KTOGDI"},
    {kDefaultExtension, "WMF"},
    {kOptionsSection, "Options,KTOGDI"},
    {kHelpFile, "KTOGDI.HLP"},
    {kVersionNumber, kVersion},
    {kClipboardExtension, "CLP"},
    {kPenOutOfSync, "Pen out of sync"},
    {kBrushOutOfSync, "Brush out of sync"},
    {kCannotCreatePen, "Can't create pen"},
    {kCannotCreateBrush, "Can't create brush"},
    {kColourPatternOnPlotter, "Device can't support non-monochrome bitmap brush"},
    {kCannotCloseMetafile, "Problem closing metafile"},
};

// The context exists before its device context, so that nothing can leak that.
template <typename Obtain>
std::shared_ptr<GdiContext> NewContext(const CallerInstance& caller, OdcKind kind, HWND window,
                                       Obtain obtain) {
    // Obtain is given the context because BeginPaint fills in a structure that lives there. If
    // obtain throws, the context holds no device context and its destructor does nothing; if it
    // answers an empty one, SetUp throws.
    auto context = std::make_shared<GdiContext>(caller, kind, window);
    context->SetUp(obtain(*context));
    return context;
}

// has_arguments tells whether the pointers that this kind needs are there. The instance is
// dereferenced only inside the lambda, so not before CreateContext calls it.
template <typename Obtain>
ODC Create(CallerInstance* instance, bool has_arguments, OdcKind kind, HWND window, Obtain obtain) {
    return CreateContext(instance, has_arguments,
                         [&] { return NewContext(*instance, kind, window, obtain); });
}

// Serves both metafile and file contexts. They record alike and differ only in what Finish does
// with the recording.
HDC NewMetafile(GdiContext& /*context*/) { return CreateMetaFile(); }

// The context still owns the device context, so the caller must not release it. A pen or brush
// that the caller leaves selected is noticed when the context next replaces its own.
HDC KTOGetWindowsDC(ODC odc) {
    return WithContext<GdiContext>(odc, kModules.entries, [](GdiContext& context) { return context.dc(); });
}

ODC KTOCreateWindowODC(CallerInstance* instance, HWND window, const ImaEntryTable*, OpEntryTable* table) {
    // The window is not checked, unlike in KTOCreateBeginPaintODC: GetDC without a window answers
    // a device context for the whole screen.
    return Create(instance, table, OdcKind::kWindow, window, [&](GdiContext&) { return GetDC(window); });
}

ODC KTOCreateBeginPaintODC(CallerInstance* instance, HWND window, const ImaEntryTable*, OpEntryTable* table) {
    // The structure that BeginPaint fills stays in the context, because EndPaint needs the same
    // one later.
    return Create(instance, table && window, OdcKind::kBeginPaint, window,
                  [&](GdiContext& context) { return BeginPaint(window, context.paint()); });
}

ODC KTOCreateMetafileODC(CallerInstance* instance, const ImaEntryTable*, OpEntryTable* table) {
    return Create(instance, table, OdcKind::kMetafile, {}, NewMetafile);
}

ODC KTOCreatePrinterODC(CallerInstance* instance, const char* driver, const char* device, const char* port,
                        const DEVMODE* mode, const ImaEntryTable*, OpEntryTable* table) {
    return Create(instance, table, OdcKind::kPrinter, {}, [&](GdiContext&) {
        // Clears an older error, which would otherwise be taken for one of CreateDC. If CreateDC
        // fails without setting an error, SetUp throws instead, with no error code.
        SetLastError(0);
        const HDC dc = CreateDC(driver, device, port, mode);
        // The printer's port is a file, which may not have been made.
        if (!dc && GetLastError()) throw OutputError("gdiinter", kCannotCreateContext, GetLastError());
        return dc;
    });
}

ODC KTOCreateBitmapODC(CallerInstance* instance, ODC source, const ImaEntryTable*, OpEntryTable* table) {
    return Create(instance, table && source, OdcKind::kBitmap, {}, [&](GdiContext&) {
        const HDC compatible = KTOGetWindowsDC(source);
        // The test matters, because CreateCompatibleDC accepts an empty handle and would then make
        // a device context that matches the screen and not the source.
        return compatible ? CreateCompatibleDC(compatible) : HDC{};
    });
}

ODC KTOCreateFileODC(CallerInstance* instance, const char* file_name, ExportRequest* request,
                     const ImaEntryTable*, OpEntryTable* table) {
    // Only the recording starts here. The file itself is written when the context is finished.
    return CreateFileContext(instance, file_name, request, table,
                             [&] { return NewContext(*instance, OdcKind::kFile, {}, NewMetafile); });
}

// For entries that need nothing but the device context. The body may be a lambda or a platform
// function itself, as in BackgroundColour.
template <typename Body>
auto WithDC(ODC odc, ReportSite site, Body body) {
    return WithContext<GdiContext>(odc, site, [&](GdiContext& context) { return body(context.dc()); });
}

BOOL KTOSetViewport(ODC odc, const POINT* origin, const POINT* extent) {
    return WithDC(odc, kModules.mapping, [&](HDC dc) {
        // A null pointer leaves that half of the viewport unchanged.
        if (origin) SetViewportOrg(dc, *origin);
        if (extent) SetViewportExt(dc, *extent);
        return true;
    });
}

BOOL KTOGetViewport(ODC odc, POINT* origin, POINT* extent) {
    return WithDC(odc, kModules.mapping, [&](HDC dc) {
        return CopyFrame({GetViewportOrg(dc), GetViewportExt(dc)}, origin, extent);
    });
}

// As many as one segment held.
constexpr int16_t kMostConvertedPoints = 16383;

// The conversion is a template argument, so that LPtoDP and DPtoLP each give a plain function that
// fits a table slot.
template <bool (*kConvert)(HDC, std::span<POINT>)>
BOOL ConvertPoints(ODC odc, const POINT* source, POINT* destination, int16_t count) {
    return WithDC(odc, kModules.mapping, [&](HDC dc) {
        if (count > kMostConvertedPoints) throw OutputError(kModules.mapping, kBadParameter);
        const Points from = RequiredArray(source, count);
        const std::span<POINT> to = RequiredArray(destination, count);
        // The points are converted in place in the destination, so they are copied there first.
        // The two arrays may overlap or be the same, which memmove allows. If the conversion
        // fails, the destination already holds the unconverted points.
        if (!from.empty()) std::memmove(static_cast<void*>(to.data()), from.data(), from.size_bytes());
        if (!kConvert(dc, to)) throw OutputError(kModules.mapping, kConversionFailed);
        return true;
    });
}

// The pen and the brush share the device context's background.
BOOL SetBackgroundColour(ODC odc, COLORREF colour) {
    // Acts on the device context at once and bypasses Attributes. A colour set for the pen is
    // therefore also what KTOGetBrushBkColor answers.
    return WithDC(odc, kModules.attributes, [&](HDC dc) {
        SetBkColor(dc, colour);
        return true;
    });
}

BOOL SetBackgroundMode(ODC odc, int16_t mode) {
    return WithDC(odc, kModules.attributes, [&](HDC dc) {
        SetBkMode(dc, mode);
        return true;
    });
}

COLORREF BackgroundColour(ODC odc) { return WithDC(odc, kModules.attributes, GetBkColor); }

int16_t BackgroundMode(ODC odc) { return static_cast<int16_t>(WithDC(odc, kModules.attributes, GetBkMode)); }

BOOL KTOEllipse(ODC odc, const RECT* box) {
    return Draw<GdiContext>(odc, [&](GdiContext& context) {
        // PrepareFigure is an argument of the drawing call, so the pen and the brush are selected
        // before the figure is drawn.
        return Ellipse(context.dc(), context.PrepareFigure(Required(box)));
    });
}

BOOL KTORoundRect(ODC odc, const RECT* box, const POINT* radii) {
    return Draw<GdiContext>(odc, [&](GdiContext& context) {
        const POINT half = Required(radii);
        // The caller gives radii, while RoundRect takes the full width and height of the corner
        // ellipse: {5, 3} becomes {10, 6}.
        return RoundRect(context.dc(), context.PrepareFigure(Required(box)), {2 * half.x, 2 * half.y});
    });
}

BOOL KTOPie(ODC odc, const RECT* box, const POINT* start, const POINT* end) {
    return Draw<GdiContext>(odc, [&](GdiContext& context) {
        // Only the box is adjusted. The start and end points just give the directions of the two
        // straight edges, so a pixel more would not matter.
        return Pie(context.dc(), context.PrepareFigure(Required(box)), Required(start), Required(end));
    });
}

// Checks the header before it is used and answers a Dib whose colours and bits point into the
// caller's memory, so it must not outlive the call. That bits really holds the computed number of
// bytes is left to the caller.
Dib RequiredDib(const BITMAPINFOHEADER* info, const void* bits) {
    const std::optional<DibSizes> sizes = SizesOfDib(Required(info));
    // A biSizeImage of 0 means that the header does not state the size. If 1000 bytes are
    // computed, then 0 and 1200 pass, while 800 is refused.
    if (!sizes || !bits || (info->biSizeImage != 0 && info->biSizeImage < sizes->bits))
        throw OutputError(kModules.drawing, kBadParameter);
    // The colour table starts after biSize bytes and not after a fixed size, since longer headers
    // exist.
    const auto* colours =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const char*>(info) + info->biSize);
    // The table's length follows from the sizes: 1064 bytes of info with a header of 40 leave
    // 1024, which is 256 colours of 4 bytes.
    return {*info,
            {colours, (sizes->info - info->biSize) / sizeof(RGBQUAD)},
            {static_cast<const char*>(bits), sizes->bits}};
}

BOOL KTODrawDIB(ODC odc, int16_t x, int16_t y, int16_t source_x, int16_t source_y, const void* bits,
                const BITMAPINFOHEADER* info, uint32_t operation) {
    return Draw<GdiContext>(odc, [&](GdiContext& context) {
        return context.DrawDib({x, y}, {source_x, source_y}, RequiredDib(info, bits), operation);
    });
}

OpEntryTable MakeEntries() {
    // The common entries come first, because some of the assignments below replace them.
    OpEntryTable table = FrameEntries();
    table.KTOCreateWindowODC = KTOCreateWindowODC;
    table.KTOCreateBeginPaintODC = KTOCreateBeginPaintODC;
    table.KTOCreateMetafileODC = KTOCreateMetafileODC;
    table.KTOCreatePrinterODC = KTOCreatePrinterODC;
    table.KTOCreateBitmapODC = KTOCreateBitmapODC;
    table.KTOCreateFileODC = KTOCreateFileODC;
    table.KTOGetWindowsDC = KTOGetWindowsDC;
    table.KTOSetViewport = KTOSetViewport;
    table.KTOGetViewport = KTOGetViewport;
    table.KTOLogToDev = ConvertPoints<LPtoDP>;
    table.KTODevToLog = ConvertPoints<DPtoLP>;
    // These replace the common setters and getters, which would only change the stored attributes
    // and not the device context's background.
    table.KTOSetPenBkColor = table.KTOSetBrushBkColor = SetBackgroundColour;
    table.KTOGetPenBkColor = table.KTOGetBrushBkColor = BackgroundColour;
    table.KTOSetPenBkMode = table.KTOSetBrushBkMode = SetBackgroundMode;
    table.KTOGetPenBkMode = table.KTOGetBrushBkMode = BackgroundMode;
    table.KTOEllipse = KTOEllipse;
    table.KTORoundRect = KTORoundRect;
    table.KTODrawDIB = KTODrawDIB;
    table.KTONativeText = DrawTextEntry;
    // Agrees with GdiContext::Capability, which answers 0 for KTOCAP_TEXTENTITIES.
    table.KTOTextEntity = RefuseTextEntry;
    table.KTOPie = KTOPie;
    return table;
}

}  // namespace
}  // namespace varnholt::output::gdi

namespace varnholt {

// The common entries report under these names. They are given by position, so they have to keep
// the order of the members of SourceModules.
const output::SourceModules output::kModules{"gdiinter", "gdimap", "gdiattr", "gdigraph"};

const PluginDescriptor& ThisPlugin() {
    using namespace output::gdi;
    // Both objects are static and made on the first call, the table first because the descriptor
    // refers to it.
    static const OpEntryTable table = MakeEntries();
    static const PluginDescriptor plugin{.family = output::kOutputFamily,
                                         .plugin_id = kPluginId,
                                         .capability = kEveryCapability,
                                         .version_text = kVersion,
                                         .entry_table = EntryTableBytes(table),
                                         .strings = kStrings,
                                         .FreePluginInstance = output::AbandonContextsOf};
    return plugin;
}

}  // namespace varnholt
