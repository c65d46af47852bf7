// The output processors: plug-ins that render the imaging library's drawing calls on one kind of target.
//
// A processor hands out output device contexts and draws on them in device units, with the pen and the brush
// that each context keeps. An entry that fails answers 0, having reported why. A context that is not live
// gets a warning box; a negative count or a missing array is refused.
#pragma once

#include "varnholt/plugin.h"

namespace platform {
struct BITMAPINFOHEADER;
struct DEVMODE;
}  // namespace platform

namespace varnholt {

struct FaceRecord;
struct ImaEntryTable;

inline constexpr char kOutputProcessorExport[] = "KTO_INFO";
inline constexpr uint16_t kOutputProcessorVersion = 2;
inline constexpr uint16_t kOutputProcessorFamily = 5;

// A processor's device context, and the imaging library's context that owns one. 0 is none.
enum ODC : uint16_t {};
enum GDC : uint16_t {};

using DevicePoint = POINT;

// Metafile and file contexts are no real devices: they have no pixels.
enum class OdcKind : uint16_t { kWindow = 1, kBeginPaint, kMetafile, kPrinter, kBitmap, kFile };

// The capability word of the handshake: kOpCapNative, and a bit for each kind that the processor creates.
using OpCaps = uint16_t;
inline constexpr OpCaps kOpCapNative = 0x0001;
constexpr OpCaps OpCapFor(OdcKind kind) { return 1 << static_cast<int>(kind); }

// What KTOGetOutputCaps answers beyond the indices of GetDeviceCaps.
enum : int16_t {
    KTOCAP_CUSTOMLINES = 10000,   // The processor draws custom line styles itself.
    KTOCAP_TEXTENTITIES = 10001,  // It takes text through KTOTextEntity.
};

// Pen styles are PS_SOLID to PS_NULL, or from here on the imaging library's custom line styles.
inline constexpr int16_t kFirstCustomLineStyle = 1000;

// Brush styles. The six hatches are kBrushFirstHatch + HS_HORIZONTAL to kBrushFirstHatch + HS_DIAGCROSS.
enum : uint16_t { kBrushHollow = 0, kBrushSolid = 1, kBrushFirstHatch = 2, kBrushPattern = 8 };

// A processor's entry in the registry.
struct OpIdentity {
    char name[40] = {};
    char library[13] = {};
    char extension[4] = {};
};
static_assert(sizeof(OpIdentity) == 57);

enum : uint16_t {
    EXPF_WAITCURSOR = 0x01,
    EXPF_STATUS = 0x02,
    EXPF_DISABLEOWNER = 0x04,
    EXPF_PUMP = 0x08,  // Dispatch all waiting messages while drawing.
    EXPF_OPTIONS = 0x10,
};

struct PageRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};
static_assert(sizeof(PageRect) == 16);

// The host fills this for an export to a file, but for the three fields that say otherwise. The page point
// (x, y) lies at the device point (origin_x + x * resolution * scale, origin_y - y * resolution * scale).
struct ExportRequest {
    HWND owner{};
    uint16_t flags = 0;
    float scale = 1;
    float origin_x = 0;
    float origin_y = 0;
    int16_t resolution = 0;  // Device units per inch.
    RECT bounding_box;       // Device units.
    RECT device_page;
    PageRect drawing_page;          // The same rectangle in drawing units.
    const char* options = nullptr;  // Key=value pairs separated by commas.

    // Called as each of the processor's dialogs opens; answer 0 after setting the focus.
    BOOL (*DialogInitCallback)(HWND dialog, ODC odc) = nullptr;

    // Called with 1 whenever Cancel is pressed in the status dialog. May be null.
    void (*CancelCallback)(ODC odc, BOOL cancel) = nullptr;

    BOOL (*GetExportCancelFlag)(ODC odc) = nullptr;  // Written by the processor.
    ODC odc{};                                       // Written by the processor.
    OpIdentity identity;
    GDC gdc{};  // Written by the imaging library.

    // Written by the processor, after the fields that the interface has always had. Gives the export up as
    // Cancel in its status dialog does, for a host whose own drawing has failed: the processor keeps the old
    // file and says nothing, and destroying the context, which the host must still do, answers 1.
    void (*CancelExport)(ODC odc) = nullptr;
};

// Draws `count` characters. Character i is followed by the advance (dx[i], dy[i]); (x, y) is the top left of
// the first for KTONativeText and its base point for KTOTextEntity. The escapement is in tenths of a degree.
using OpTextEntry = BOOL(ODC odc, int16_t y, int16_t x, const int16_t* dx, const int16_t* dy,
                         const char* text, int16_t count, const FaceRecord* face, int16_t height,
                         int16_t width, int16_t escapement, COLORREF colour);

struct OpEntryTable {
    CreateInstanceEntry* CreateCallerInstance;
    DestroyInstanceEntry* DestroyCallerInstance;
    PluginInfoEntry* GetInfo;

    // Each takes the imaging library's table, which must outlive the context, and the caller's own copy of
    // this table, which the processor may rewrite. A window of 0 is the screen.
    ODC (*KTOCreateWindowODC)(CallerInstance* instance, HWND window, const ImaEntryTable* imaging,
                              OpEntryTable* table);
    ODC (*KTOCreateBeginPaintODC)(CallerInstance* instance, HWND window, const ImaEntryTable* imaging,
                                  OpEntryTable* table);
    ODC (*KTOCreateMetafileODC)(CallerInstance* instance, const ImaEntryTable* imaging, OpEntryTable* table);
    ODC (*KTOCreatePrinterODC)(CallerInstance* instance, const char* driver, const char* device,
                               const char* port, const DEVMODE* mode, const ImaEntryTable* imaging,
                               OpEntryTable* table);
    ODC (*KTOCreateBitmapODC)(CallerInstance* instance, ODC source, const ImaEntryTable* imaging,
                              OpEntryTable* table);
    ODC (*KTOCreateFileODC)(CallerInstance* instance, const char* file_name, ExportRequest* request,
                            const ImaEntryTable* imaging, OpEntryTable* table);

    HDC (*KTOGetWindowsDC)(ODC odc);

    // Always frees the context. A metafile context answers its metafile, which the caller then owns. A file
    // context replaces its file now, and answers 0 when it could not or when an earlier call ran out of
    // memory; after Cancel it answers 1. The old file is then as it was.
    uint16_t (*KTODestroyODC)(ODC odc);

    // Save and restore the pen, the brush and the mapping.
    BOOL (*KTOPushODC)(ODC odc);
    BOOL (*KTOPopODC)(ODC odc);

    int16_t (*KTOGetOutputCaps)(ODC odc, int16_t index);

    // The mapping, as on a device context. Either point of a pair may be null.
    BOOL (*KTOSetMapMode)(ODC odc, int16_t mode);
    int16_t (*KTOGetMapMode)(ODC odc);
    BOOL (*KTOSetWindow)(ODC odc, const POINT* origin, const POINT* extent);
    BOOL (*KTOGetWindow)(ODC odc, POINT* origin, POINT* extent);
    BOOL (*KTOSetViewport)(ODC odc, const POINT* origin, const POINT* extent);
    BOOL (*KTOGetViewport)(ODC odc, POINT* origin, POINT* extent);
    BOOL (*KTOLogToDev)(ODC odc, const POINT* source, POINT* destination, int16_t count);
    BOOL (*KTODevToLog)(ODC odc, const POINT* source, POINT* destination, int16_t count);

    // The pen. Its background, TRANSPARENT or OPAQUE, shows between dashes.
    BOOL (*KTOSetPenColor)(ODC odc, COLORREF colour);
    COLORREF (*KTOGetPenColor)(ODC odc);
    BOOL (*KTOSetPenBkColor)(ODC odc, COLORREF colour);
    COLORREF (*KTOGetPenBkColor)(ODC odc);
    BOOL (*KTOSetPenBkMode)(ODC odc, int16_t mode);
    int16_t (*KTOGetPenBkMode)(ODC odc);
    BOOL (*KTOSetPenStyle)(ODC odc, int16_t style);
    int16_t (*KTOGetPenStyle)(ODC odc);
    BOOL (*KTOSetPenWidth)(ODC odc, int16_t width);
    int16_t (*KTOGetPenWidth)(ODC odc);

    // The brush. Its background shows between hatch lines; a processor may share it with the pen.
    BOOL (*KTOSetBrushColor)(ODC odc, COLORREF colour);
    COLORREF (*KTOGetBrushColor)(ODC odc);
    BOOL (*KTOSetBrushBkColor)(ODC odc, COLORREF colour);
    COLORREF (*KTOGetBrushBkColor)(ODC odc);
    BOOL (*KTOSetBrushBkMode)(ODC odc, int16_t mode);
    int16_t (*KTOGetBrushBkMode)(ODC odc);
    BOOL (*KTOSetBrushStyle)(ODC odc, uint16_t style);
    uint16_t (*KTOGetBrushStyle)(ODC odc);

    // The pattern is a packed bitmap, which is copied. The getter answers its bytes; `buffer` may be null.
    BOOL (*KTOSetBrushPattern)(ODC odc, const void* pattern, uint16_t bytes);
    uint16_t (*KTOGetBrushPattern)(ODC odc, void* buffer);
    BOOL (*KTOSetBrushOrg)(ODC odc, const POINT* origin);
    BOOL (*KTOGetBrushOrg)(ODC odc, POINT* origin);

    // On a real device a line includes its last pixel, and a figure its right and bottom edges.
    BOOL (*KTOPolyline)(ODC odc, const DevicePoint* points, int16_t count);
    UnusedSlot unused_45;
    BOOL (*KTOPolygon)(ODC odc, const DevicePoint* points, int16_t count);
    UnusedSlot unused_47;
    BOOL (*KTOPolyPolygon)(ODC odc, const DevicePoint* points, const int16_t* ring_sizes, int16_t ring_count);
    BOOL (*KTORectangle)(ODC odc, const RECT* box);

    // These three and KTOPie are null in a processor that lacks them.
    BOOL (*KTOEllipse)(ODC odc, const RECT* box);
    BOOL (*KTORoundRect)(ODC odc, const RECT* box, const POINT* radii);

    // Copies pixel for pixel. The colour table follows the header; biSizeImage, unless 0, is the size of
    // `bits`.
    BOOL (*KTODrawDIB)(ODC odc, int16_t x, int16_t y, int16_t source_x, int16_t source_y, const void* bits,
                       const BITMAPINFOHEADER* info, uint32_t operation);

    // A processor serves one of the two; the other warns, and answers 1.
    OpTextEntry* KTONativeText;
    OpTextEntry* KTOTextEntity;

    // Counter-clockwise, from the ray through `start` to the ray through `end`.
    BOOL (*KTOPie)(ODC odc, const RECT* box, const POINT* start, const POINT* end);
    UnusedSlot unused[8];
};
static_assert(kSlotCount<OpEntryTable> == 64);

}  // namespace varnholt
