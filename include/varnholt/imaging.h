// The imaging library, KTIMAGE3: graphics device contexts that draw through the output processors.
//
// A caller loads the library, agrees on a version with IMAGETINFO and gets the entry table from IMAINIT, once
// for each task. It draws in world coordinates, which the context's current matrix turns into device points:
// the logical units of the processor's device, with y pointing down.
//
// A bad handle, index, mode or count is reported as an internal error, and the entry answers 0.
#pragma once

#include "varnholt/fonts.h"
#include "varnholt/output.h"
#include "varnholt/plugin.h"

namespace varnholt {

inline constexpr char kImagingLibrary[] = "KTIMAGE3.DLL";
inline constexpr char kImagingInfoExport[] = "IMAGETINFO";
inline constexpr char kImagingInitExport[] = "IMAINIT";
inline constexpr uint16_t kImagingVersion = 3;

struct WorldPoint2D {
    float x = 0;
    float y = 0;

    bool operator==(const WorldPoint2D&) const = default;
};
static_assert(sizeof(WorldPoint2D) == 8);

struct WorldPoint3D {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const WorldPoint3D&) const = default;
};
static_assert(sizeof(WorldPoint3D) == 12);

// Two opposite corners, in either order.
struct WorldBox {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    bool operator==(const WorldBox&) const = default;
};
static_assert(sizeof(WorldBox) == 16);

// Both matrices start as the identity and act on row vectors, so the product A x B applies A first.

// Takes (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix2D {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    bool operator==(const Matrix2D&) const = default;
};
static_assert(sizeof(Matrix2D) == 24);

// m[row][column]. Row 3 holds the translation and column 3 the perspective terms.
struct Matrix3D {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    bool operator==(const Matrix3D&) const = default;
};
static_assert(sizeof(Matrix3D) == 64);

// The `after` argument of the matrix routines: whether the new transform acts before or after the matrix.
enum : BOOL { kApplyBefore = 0, kApplyAfter = 1 };

// The modes of IMAModifyMatrix and IMAModifyMatrix2D.
enum : int16_t { kModifyBefore = 1, kModifyAfter = 2, kModifyReplace = 3 };

// The modes of IMATransformPoints, by the elements of source and destination. Device points are rounded half
// away from zero and kept within the device range.
enum : int16_t {
    kWorld2DToDevice = 5,
    kWorld3DToDevice = 6,
    kDeviceToWorld2D = 8,
    kWorld2DToWorld2D = 9,
    kWorld3DToWorld2D = 10,
};

inline constexpr int kMaxDeviceCoordinate = 32767;

// The most points of one call. More are reported as "Too many points", and nothing is drawn.
inline constexpr int kMaxPolylinePoints = 8191;
inline constexpr int kMaxPolygonPoints = 8190;
inline constexpr int kMaxPoints3D = 5460;            // Of a polyline or a polygon.
inline constexpr int kMaxPolyPolygonPoints = 16383;  // In all rings together.
inline constexpr int kMaxBezierPolygonPieces = 963;

inline constexpr int kMatrixStackDepth = 5;
inline constexpr int kMaxUserBytes = 64135;

enum GdcKind : uint16_t { kWindowGdc = 1, kPrinterGdc, kMetafileGdc, kBitmapGdc, kFileGdc };

// The registry index of the native processor, which serves windows, printers, metafiles and bitmaps.
inline constexpr int16_t kNativeProcessor = 0;
inline constexpr int kMaxOutputProcessors = 20;

#pragma pack(push, 1)
struct OpDescriptor {
    PluginInfoBlock info;  // The caller sets the requested version and the name flags.
    OpIdentity identity;
};
static_assert(sizeof(OpDescriptor) == 151);

inline constexpr int kMaxLineStyleElements = 10;
inline constexpr int kMaxLineStyles = 1560;

// A custom pen style. The elements are drawn and skipped in turn, the first drawn; their lengths are in
// line-style units.
struct LineStyleDef {
    int16_t count = 0;
    float lengths[kMaxLineStyleElements] = {};
};
static_assert(sizeof(LineStyleDef) == 42);

// Lengths are in world units and angles in radians.
struct FontMetrics {
    int16_t em_size = 0;  // In design units.
    float ascent = 0;
    float descent = 0;
    float internal_leading = 0;
    float external_leading = 0;
    float average_width = 0;
    float maximum_width = 0;
    float italic_angle = 0;
    float oblique_angle = 0;
    float smallest_size = 0;
    float strike_out_thickness = 0;
    float strike_out_position = 0;
    float underline_thickness = 0;
    float underline_position = 0;
    int16_t default_character = 0;
    int16_t break_character = 0;
    int16_t kerning_pair_count = 0;
};
static_assert(sizeof(FontMetrics) == 60);
#pragma pack(pop)

struct FontCharMetrics {
    float black_box_width = 0;
    float black_box_height = 0;
    float origin_x = 0;
    float origin_y = 0;  // The top of the black box, above the baseline.
    float advance = 0;
};
static_assert(sizeof(FontCharMetrics) == 20);

struct TextExtent {
    float width = 0;
    float height = 0;

    bool operator==(const TextExtent&) const = default;
};
static_assert(sizeof(TextExtent) == 8);

// Relative to the start of the baseline, before alignment and with y pointing down.
struct TextBounds {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    bool operator==(const TextBounds&) const = default;
};
static_assert(sizeof(TextBounds) == 16);

// The plane of IMADrawText3D. The lengths of the vectors do not matter.
struct TextPlane {
    WorldPoint3D baseline;
    WorldPoint3D up;
};
static_assert(sizeof(TextPlane) == 24);

// One vertical and one horizontal value: which point of a text lies on the drawing point.
using TextAlignWord = uint16_t;

enum : TextAlignWord {
    kTextTop = 0x0001,
    kTextBaseline = 0x0002,
    kTextBottom = 0x0003,
    kTextMiddle = 0x0004,
    kTextVerticalMask = 0x00FF,

    kTextLeft = 0x0100,
    kTextCentre = 0x0200,
    kTextRight = 0x0300,
    kTextHorizontalMask = 0xFF00,
};

// Which ways of drawing text are allowed. The first that is allowed and possible is taken: the native
// processor's own text, text entities, glyph bitmaps, glyph outlines.
using TextModeWord = uint16_t;

enum : TextModeWord {
    kNoNativeText = 0x8000,
    kNoTextEntities = 0x4000,
    kBitmapHeightMask = 0x03FF,  // Glyph bitmaps are for an em of fewer pixels than this.

    kDefaultTextMode = 128,
    kOutlineTextMode = kNoNativeText | kNoTextEntities,
};

// The markers -1 to -kBuiltInSymbols are figures, and 0 to kMaxSymbol characters of the current face.
inline constexpr int kBuiltInSymbols = 45;
inline constexpr int kMaxSymbol = 255;

struct ExportFileRequest {
    char file_name[kMaxPath] = {};  // Out.
    BOOL selected_only = false;     // In and out.
};

// The answers of the two export dialogs.
enum : int16_t { kExportChosen = 1, kExportNotChosen = 2 };

struct ImaEntryTable {
    // Ends the calling task's instance. Contexts that it left open are given up, and refused from then on.
    BOOL (*IMATerminate)();

    // The registry of output processors, from the profile section "Output Processors".
    int16_t (*IMAGetOpCount)();
    BOOL (*IMAGetOpInfo)(int16_t index, OpDescriptor* descriptor);

    // Each makes a context on the processor of that registry index, with that many zeroed bytes for the
    // caller, and answers 0 when it cannot. Window 0 is the screen.
    GDC (*IMACreateBeginPaintGDC)(HWND window, int16_t index, uint16_t user_bytes);
    GDC (*IMACreateWindowGDC)(HWND window, int16_t index, uint16_t user_bytes);
    GDC (*IMACreatePrinterGDC)(const char* driver, const char* device, const char* port, const DEVMODE* mode,
                               int16_t index, uint16_t user_bytes);
    GDC (*IMACreateMetafileGDC)(int16_t index, uint16_t user_bytes);

    // The caller selects a bitmap into the device context of IMAGetWindowsDC.
    GDC (*IMACreateBitmapGDC)(GDC source, int16_t index, uint16_t user_bytes);

    // The caller fills the request, its identity from IMAGetOpInfo; the library and the processor write their
    // handles into it. The file is complete once the context has been destroyed.
    GDC (*IMACreateFileGDC)(const char* file_name, ExportRequest* request, int16_t index,
                            uint16_t user_bytes);

    // Answers what the processor does: for a metafile context the metafile's handle, else 0 for a failure.
    uint16_t (*IMADestroyGDC)(GDC gdc);

    // The caller's bytes, by byte offset. The setters answer the former value.
    uint16_t (*IMASetUserWord)(GDC gdc, uint16_t offset, uint16_t value);
    uint16_t (*IMAGetUserWord)(GDC gdc, uint16_t offset);
    uint32_t (*IMASetUserLong)(GDC gdc, uint16_t offset, uint32_t value);
    uint32_t (*IMAGetUserLong)(GDC gdc, uint16_t offset);

    // An index of GetDeviceCaps, KTOCAP_CUSTOMLINES or KTOCAP_TEXTENTITIES.
    int16_t (*IMAGetOutputCaps)(GDC gdc, int16_t index);
    HDC (*IMAGetWindowsDC)(GDC gdc);

    // Save and restore everything but the caller's bytes, to any depth.
    BOOL (*IMAPushGDC)(GDC gdc);
    BOOL (*IMAPopGDC)(GDC gdc);

    // The current matrix, which starts as the identity, and its stack of kMatrixStackDepth entries.
    BOOL (*IMAGetMatrix)(GDC gdc, Matrix3D* matrix);
    BOOL (*IMAModifyMatrix2D)(GDC gdc, const Matrix2D* matrix, int16_t mode);
    BOOL (*IMAModifyMatrix)(GDC gdc, const Matrix3D* matrix, int16_t mode);
    BOOL (*IMAPushMatrix)(GDC gdc);
    BOOL (*IMAPopMatrix)(GDC gdc);

    // IMATransformPoints with the current matrix.
    BOOL (*IMATransformGDCPoints)(GDC gdc, const void* source, void* destination, int16_t count,
                                  int16_t mode);

    // The processor's mapping from device points to pixels. A null origin or extent is passed over.
    BOOL (*IMASetMapMode)(GDC gdc, int16_t mode);
    int16_t (*IMAGetMapMode)(GDC gdc);
    BOOL (*IMASetWindow)(GDC gdc, const POINT* origin, const POINT* extent);
    BOOL (*IMAGetWindow)(GDC gdc, POINT* origin, POINT* extent);
    BOOL (*IMASetViewport)(GDC gdc, const POINT* origin, const POINT* extent);
    BOOL (*IMAGetViewport)(GDC gdc, POINT* origin, POINT* extent);

    // Refused for metafiles and files, which have no pixels.
    BOOL (*IMALogToDev)(GDC gdc, const POINT* source, POINT* destination, int16_t count);
    BOOL (*IMADevToLog)(GDC gdc, const POINT* source, POINT* destination, int16_t count);

    // A custom dash pattern goes on in a polyline that starts where the one before it ended.
    BOOL (*IMAPolylineDev)(GDC gdc, const DevicePoint* points, int16_t count);
    BOOL (*IMAPolyline2D)(GDC gdc, const WorldPoint2D* points, int16_t count);
    BOOL (*IMAPolyline3D)(GDC gdc, const WorldPoint3D* points, int16_t count);

    // Figures are filled with the brush and outlined with the pen.
    BOOL (*IMAPolygonDev)(GDC gdc, const DevicePoint* points, int16_t count);
    BOOL (*IMAPolygon2D)(GDC gdc, const WorldPoint2D* points, int16_t count);
    BOOL (*IMAPolygon3D)(GDC gdc, const WorldPoint3D* points, int16_t count);

    // The rings follow each other in `points`. The library does not dash their outlines.
    BOOL (*IMAPolyPolygon2D)(GDC gdc, const WorldPoint2D* points, const int16_t* ring_sizes, int16_t rings);
    BOOL (*IMARectangle)(GDC gdc, const WorldBox* box);
    BOOL (*IMAEllipse)(GDC gdc, const WorldBox* box);
    BOOL (*IMARoundRect)(GDC gdc, const WorldBox* box, const WorldPoint2D* corner_radii);

    // Chains of cubic pieces: a start point, then two control points and an end point for each piece.
    BOOL (*IMABezierPolylineDev)(GDC gdc, const DevicePoint* points, int16_t count);
    BOOL (*IMABezierPolyline2D)(GDC gdc, const WorldPoint2D* points, int16_t count);
    BOOL (*IMABezierPolygonDev)(GDC gdc, const DevicePoint* points, int16_t count);
    BOOL (*IMABezierPolygon2D)(GDC gdc, const WorldPoint2D* points, int16_t count);

    // Draws the current marker, in the text colour, centred on each point.
    BOOL (*IMADrawSymbols)(GDC gdc, const WorldPoint2D* points, int16_t count);

    // The pen. Its style is PS_SOLID to PS_NULL or a number from IMADefineLineStyle, its width is in device
    // units, and a background mode is TRANSPARENT or OPAQUE.
    BOOL (*IMASetPenColor)(GDC gdc, COLORREF colour);
    COLORREF (*IMAGetPenColor)(GDC gdc);
    BOOL (*IMASetPenBkColor)(GDC gdc, COLORREF colour);
    COLORREF (*IMAGetPenBkColor)(GDC gdc);
    BOOL (*IMASetPenBkMode)(GDC gdc, int16_t mode);
    int16_t (*IMAGetPenBkMode)(GDC gdc);
    BOOL (*IMASetPenStyle)(GDC gdc, int16_t style);
    int16_t (*IMAGetPenStyle)(GDC gdc);
    BOOL (*IMASetPenWidth)(GDC gdc, int16_t width);
    int16_t (*IMAGetPenWidth)(GDC gdc);

    // The brush, as the output processors keep it.
    BOOL (*IMASetBrushColor)(GDC gdc, COLORREF colour);
    COLORREF (*IMAGetBrushColor)(GDC gdc);
    BOOL (*IMASetBrushBkColor)(GDC gdc, COLORREF colour);
    COLORREF (*IMAGetBrushBkColor)(GDC gdc);
    BOOL (*IMASetBrushBkMode)(GDC gdc, int16_t mode);
    int16_t (*IMAGetBrushBkMode)(GDC gdc);
    BOOL (*IMASetBrushStyle)(GDC gdc, uint16_t style);
    uint16_t (*IMAGetBrushStyle)(GDC gdc);
    BOOL (*IMASetBrushPattern)(GDC gdc, const void* packed_dib, uint16_t bytes);

    // Answers the pattern's bytes; the buffer may be null.
    uint16_t (*IMAGetBrushPattern)(GDC gdc, void* buffer);
    BOOL (*IMASetBrushOrg)(GDC gdc, const POINT* origin);
    BOOL (*IMAGetBrushOrg)(GDC gdc, POINT* origin);

    // The marker and its full size in world units. Both start as 0.
    BOOL (*IMASetSymbol)(GDC gdc, int16_t symbol);
    int16_t (*IMAGetSymbol)(GDC gdc);
    BOOL (*IMASetSymbolSize)(GDC gdc, float size);
    float (*IMAGetSymbolSize)(GDC gdc);

    // The faces of the typeface manager.
    int16_t (*IMAGetFaceCount)();
    BOOL (*IMAGetFace)(int16_t index, FaceRecord* face);

    // The text state. Text is drawn in the face that best matches the name, style, pitch and family.
    BOOL (*IMASetTextColor)(GDC gdc, COLORREF colour);
    COLORREF (*IMAGetTextColor)(GDC gdc);
    BOOL (*IMASetFaceName)(GDC gdc, const char* name);

    // Copies the requested name into a buffer of 32 bytes and answers its length; 0 without a buffer.
    int16_t (*IMAGetFaceName)(GDC gdc, char* name);
    BOOL (*IMASetFaceStyle)(GDC gdc, StyleWord style);
    StyleWord (*IMAGetFaceStyle)(GDC gdc);
    BOOL (*IMASetPitchAndFamily)(GDC gdc, uint16_t pitch_and_family);
    uint16_t (*IMAGetPitchAndFamily)(GDC gdc);

    // The em, in world units. It starts as 12 points of the device.
    BOOL (*IMASetTextHeight)(GDC gdc, float height);
    float (*IMAGetTextHeight)(GDC gdc);

    // Starts as top and left.
    BOOL (*IMASetTextAlign)(GDC gdc, TextAlignWord alignment);
    TextAlignWord (*IMAGetTextAlign)(GDC gdc);
    BOOL (*IMAGetFontMetrics)(GDC gdc, FontMetrics* metrics);

    // Single-byte text along the world's x axis. It stands upright whichever way the world's y axis points.
    BOOL (*IMADrawText)(GDC gdc, const WorldPoint2D* at, const char* text);

    // A setting in the profile section "KTIMAGE" overrides the context's mode.
    BOOL (*IMASetTextMode)(GDC gdc, TextModeWord mode);
    TextModeWord (*IMAGetTextMode)(GDC gdc);

    // The sum of the advances, and the text height.
    BOOL (*IMAGetTextExtent)(GDC gdc, const char* text, TextExtent* extent);

    // The extent, widened by what the first and last characters overhang.
    BOOL (*IMAGetTextBounds)(GDC gdc, const char* text, TextBounds* bounds);
    BOOL (*IMAGetCharMetrics)(GDC gdc, int16_t code, FontCharMetrics* metrics);

    UnusedSlot unused_text[2];

    // IMADrawText in a plane through `at`.
    BOOL (*IMADrawText3D)(GDC gdc, const WorldPoint3D* at, const TextPlane* plane, const char* text);

    // The matrix routines work on the caller's records, which they change in place. Angles are in radians.
    BOOL (*IMAIdentity2D)(Matrix2D* matrix);
    BOOL (*IMAIdentity3D)(Matrix3D* matrix);
    BOOL (*IMAMultiply2D)(Matrix2D* matrix, const Matrix2D* other, BOOL after);
    BOOL (*IMAMultiply3D2D)(Matrix3D* matrix, const Matrix2D* other, BOOL after);
    BOOL (*IMAMultiply3D)(Matrix3D* matrix, const Matrix3D* other, BOOL after);
    BOOL (*IMATranslate2D)(Matrix2D* matrix, float x, float y, BOOL after);
    BOOL (*IMATranslate3D)(Matrix3D* matrix, float x, float y, float z, BOOL after);
    BOOL (*IMAScale2D)(Matrix2D* matrix, float x, float y, BOOL after);
    BOOL (*IMAScale3D)(Matrix3D* matrix, float x, float y, float z, BOOL after);

    // A rotation acts after the matrix.
    BOOL (*IMARotate2D)(Matrix2D* matrix, float angle);
    BOOL (*IMARotateX)(Matrix3D* matrix, float angle);
    BOOL (*IMARotateY)(Matrix3D* matrix, float angle);
    BOOL (*IMARotateZ)(Matrix3D* matrix, float angle);

    // View and perspective act before the matrix: build the device mapping first, then add the perspective,
    // then the view. The eye looks at the origin from an azimuth `alpha` and an angle `beta` from the z axis.
    BOOL (*IMARotateView)(Matrix3D* matrix, float alpha, float beta, float distance);
    BOOL (*IMAPerspective)(Matrix3D* matrix, float eye_distance);

    // Source and destination may be one array when the destination's elements are no larger. A point in the
    // plane of the eye is reported, and sent as far out as it goes.
    BOOL (*IMATransformPoints)(const Matrix3D* matrix, const void* source, void* destination, int16_t count,
                               int16_t mode);

    // Inverts the affine part. A singular matrix answers 0, without a report, and leaves `inverse` alone.
    BOOL (*IMAInvertMatrix)(const Matrix3D* matrix, Matrix3D* inverse);

    BOOL (*IMAPolyPolygon3D)(GDC gdc, const WorldPoint3D* points, const int16_t* ring_sizes, int16_t rings);

    // Asks for a file to export to, offering the type of every processor.
    int16_t (*IMAExportFileDialog)(const char* title, ExportFileRequest* request);

    // The processor for a file, by its extension. The user is asked unless exactly one processor has it.
    int16_t (*IMAFindOpForFile)(const char* file_name, int16_t* index);

    // Answers a pen style for the calling task, the same one for the same lengths; 0 when it fails.
    int16_t (*IMADefineLineStyle)(const float* lengths, int16_t count);

    // The device length of one unit of the custom styles, at first 1.
    BOOL (*IMASetLineStyleUnit)(GDC gdc, float unit);
    float (*IMAGetLineStyleUnit)(GDC gdc);

    // The wedge from the ray through `start` to the ray through `end`. Give the box from its top left to its
    // bottom right as the device shows it; the wedge then runs counter-clockwise on every device.
    BOOL (*IMAPie)(GDC gdc, const WorldBox* box, const WorldPoint2D* start, const WorldPoint2D* end);
    GdcKind (*IMAGetGDCKind)(GDC gdc);

    // Answers the number of custom styles, and copies the one named when there is a buffer and such a style.
    int16_t (*IMAGetLineStyle)(LineStyleDef* definition, int16_t style);

    UnusedSlot unused[16];
};
static_assert(kSlotCount<ImaEntryTable> == 139);

// IMAGETINFO. Writes the granted version, and answers whether it is the one requested.
using ImaGetInfoEntry = BOOL(VersionRequest* request);

// IMAINIT. Creates the calling task's instance and copies the entry table. A failure has been reported.
using ImaInitEntry = BOOL(const ClientInitBlock* client, ImaEntryTable* table);

}  // namespace varnholt
