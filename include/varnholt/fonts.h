// The records of faces and glyphs, the entry table of a font engine, and that of the typeface manager, which
// puts all engines behind one list of faces.
//
// Metrics and outlines are in design units, y up from the baseline. A face's em is the height of its
// character cell in those units. Character codes are 0 to 255.
#pragma once

#include "platform/graphics/dib.h"
#include "varnholt/plugin.h"

namespace varnholt {

inline constexpr char kFontEngineInfoExport[] = "KFE_INFO";
inline constexpr uint16_t kFontEngineVersion = 2;

inline constexpr char kTypeManagerLibrary[] = "KTTYPE2.DLL";
inline constexpr char kTypeManagerInfoExport[] = "KTT_INFO";
inline constexpr uint16_t kTypeManagerVersion = 2;

inline constexpr int kCharacterCount = 256;

constexpr bool IsCharacterCode(int code) { return code >= 0 && code < kCharacterCount; }

// In a request, a weight or a character set of 0 means any.
using StyleWord = uint16_t;
enum : StyleWord {
    kStyleWeight = 0x000F,  // 1 (thin) to 9 (heavy).
    kStyleNormal = 4,
    kStyleBold = 7,

    kStyleItalic = 0x0010,
    kStyleUnderline = 0x0020,
    kStyleStrikeOut = 0x0040,

    kStyleCharSet = 0x0700,
    kStyleAnsi = 0x0100,
    kStyleSymbol = 0x0200,
    kStyleShiftJis = 0x0300,
    kStyleOem = 0x0400,

    kStyleDeviceFont = 0x1000,  // A device context can draw the face itself.
    kStyleStroke = 0x2000,      // The outlines are open polylines.
    kStyleOutlines = 0x4000,    // Set on every face.
    kStyleBitmaps = 0x8000,     // The engine renders glyph bitmaps.
};

// The parts of a face's pitch and family, whose values are those of a LOGFONT.
enum : uint16_t { kPitchBits = 0x0003, kFamilyBits = 0x00F0 };

struct FaceRecord {
    char name[32] = {};
    StyleWord style = 0;
    uint16_t pitch_and_family = 0;
    float width_ratio = 0;     // The cell's height over the average character's width.
    int16_t global_index = 0;  // 0 from an engine.
    int16_t engine_index = 0;  // The engine's own index of the face; 0 from the typeface manager.
    uint8_t reserved[20] = {};
};
static_assert(sizeof(FaceRecord) == 64);

struct CharMetrics {
    int16_t black_box_width = 0;
    int16_t black_box_height = 0;
    int16_t origin_x = 0;  // The black box's top left corner.
    int16_t origin_y = 0;
    int16_t advance = 0;

    bool operator==(const CharMetrics&) const = default;
};
static_assert(sizeof(CharMetrics) == 10);

// The sixteen words that a face's metrics start with. Angles are tenths of a degree, clockwise negative.
struct MetricWords {
    int16_t em = 0;
    int16_t ascent = 0;
    int16_t descent = 0;  // Positive below the baseline.
    int16_t internal_leading = 0;
    int16_t external_leading = 0;
    int16_t average_width = 0;
    int16_t maximum_width = 0;
    int16_t italic_angle = 0;
    int16_t oblique_angle = 0;  // For slanting an upright face; always -150.
    int16_t smallest_size = 0;
    int16_t strike_out_thickness = 0;
    int16_t strike_out_position = 0;
    int16_t underline_thickness = 0;
    int16_t underline_position = 0;
    int16_t default_character = 0;
    int16_t break_character = 0;
};
static_assert(sizeof(MetricWords) == 32);

inline constexpr size_t kKerningPairBytes = 4;

// As an engine answers them. The kerning pairs follow.
struct EngineFaceMetrics : MetricWords {
    uint16_t kerning_pair_count = 0;
    int16_t widths[kCharacterCount] = {};
};
static_assert(sizeof(EngineFaceMetrics) == 546);

// As the typeface manager answers them.
struct FaceMetrics : MetricWords {
    int16_t widths[kCharacterCount] = {};
    uint16_t kerning_pair_count = 0;
};
static_assert(sizeof(FaceMetrics) == 546);

// A face at one size. Only glyph bitmaps depend on the first five words.
struct FontContextRequest {
    int16_t x_resolution = 0;
    int16_t y_resolution = 0;
    int16_t width = 0;     // Of the average character, in pixels.
    int16_t height = 0;    // Of the cell.
    int16_t rotation = 0;  // Tenths of a degree, counter-clockwise.
    int16_t face = 0;      // An engine takes its own index, the typeface manager the global one.
};
static_assert(sizeof(FontContextRequest) == 12);

// The head of a glyph bitmap. The rows follow: one bit a pixel and set for the glyph, padded to 32 bits, the
// bottom row first.
struct GlyphBitmap {
    BITMAPINFOHEADER header{.biBitCount = 1};
    RGBQUAD colours[2] = {{0, 0, 0}, {255, 255, 255}};

    // The bitmap's top left corner in pixels, right of and above the top left corner of the character's cell.
    int16_t origin_x = 0;
    int16_t origin_y = 0;
};
static_assert(sizeof(GlyphBitmap) == 52);

// The head of a glyph outline. For a filled face the polygons' point counts (int16_t) follow, then all
// points; for a stroke face each polygon's count is followed by its points. Nothing is padded, so the points
// need not be aligned.
struct GlyphOutline {
    uint16_t polygon_count = 0;
};
static_assert(sizeof(GlyphOutline) == 2);

struct GlyphPoint {
    float x = 0;
    float y = 0;

    bool operator==(const GlyphPoint&) const = default;
};
static_assert(sizeof(GlyphPoint) == 8);

// What a glyph request answers: 0 for a failure, else 1 in the low word and the glyph's bytes, its head
// included, in the high word. A null buffer asks for the size alone.
using GlyphAnswer = uint32_t;

constexpr GlyphAnswer GlyphOfSize(uint16_t bytes) { return MAKELONG(1, bytes); }
constexpr uint16_t GlyphBytes(GlyphAnswer answer) { return HIWORD(answer); }

// Handles. A record starts with the magic word; the rest is its library's own.
inline constexpr uint16_t kFontContextMagic = 0x4346;
struct EngineFontContext;
struct FontContext;

using TypeManagerInstance = CallerInstance;

// An engine builds its list of faces on first need and keeps it until its last instance goes. A failure is
// reported and answers 0.
struct KfeEntryTable {
    CreateInstanceEntry* CreateCallerInstance;

    // Closes the font contexts that the instance left open, each with a notice.
    DestroyInstanceEntry* DestroyCallerInstance;
    PluginInfoEntry* KFE_INFO;

    // Without a buffer, answers the bytes that the list takes; else writes it and answers the count.
    int32_t (*KFEEnumFaces)(CallerInstance* instance, FaceRecord* faces);

    // Without a buffer, answers the bytes of the metrics and the kerning pairs; else writes them and
    // answers 1.
    int16_t (*KFEGetFaceMetrics)(CallerInstance* instance, int16_t face, EngineFaceMetrics* metrics);
    BOOL (*KFEGetCharMetrics)(CallerInstance* instance, int16_t face, int16_t code, CharMetrics* metrics);

    EngineFontContext* (*KFECreateFontContext)(CallerInstance* instance, const FontContextRequest* request);
    BOOL (*KFECloseFontContext)(EngineFontContext* context);

    // Write a GlyphBitmap or a GlyphOutline. A code outside the face's range gives its default character.
    GlyphAnswer (*KFEGetGlyphBitmap)(EngineFontContext* context, int16_t code, void* buffer);
    GlyphAnswer (*KFEGetGlyphOutline)(EngineFontContext* context, int16_t code, void* buffer);

    // The first face that comes from a file of this bare name, or -1. Only symbol faces are found.
    int16_t (*KFEFindFaceByFile)(CallerInstance* instance, const char* file_name);

    UnusedSlot unused[8];
};
static_assert(kSlotCount<KfeEntryTable> == 19);

// The engines are those of the section "Font Engines" in the INI file of the first caller. Faces are named by
// their global index: engine after engine, each in its own order. A failure is reported and answers 0.
struct KttEntryTable {
    CreateInstanceEntry* KTTCreateInstance;

    // Closes the font contexts that the instance left open, each with a notice.
    DestroyInstanceEntry* KTTDestroyInstance;

    // Accepts any request, and writes its version over the requested one.
    PluginInfoEntry* KTT_INFO;

    // Without a buffer, answers the bytes that the list takes; else writes it and answers the count.
    int32_t (*KTTEnumFaces)(TypeManagerInstance* instance, FaceRecord* faces);
    BOOL (*KTTGetFace)(TypeManagerInstance* instance, int16_t face, FaceRecord* record);

    // The face that is nearest by character set, name, pitch, family, weight and slant, the earliest of
    // equals; -1 when there is none.
    int16_t (*KTTMatchFace)(TypeManagerInstance* instance, const FaceRecord* request);

    BOOL (*KTTGetFaceMetrics)(TypeManagerInstance* instance, int16_t face, FaceMetrics* metrics);
    BOOL (*KTTGetCharMetrics)(TypeManagerInstance* instance, int16_t face, int16_t code,
                              CharMetrics* metrics);

    // Writes as many pairs as the face's metrics count.
    BOOL (*KTTGetKerningPairs)(TypeManagerInstance* instance, int16_t face, void* pairs);

    FontContext* (*KTTCreateFontContext)(TypeManagerInstance* instance, const FontContextRequest* request);
    BOOL (*KTTCloseFontContext)(FontContext* context);

    // As the engine's, through the glyph caches.
    GlyphAnswer (*KTTGetGlyphBitmap)(FontContext* context, int16_t code, void* buffer);
    GlyphAnswer (*KTTGetGlyphOutline)(FontContext* context, int16_t code, void* buffer);

    UnusedSlot unused[8];
};
static_assert(kSlotCount<KttEntryTable> == 21);

}  // namespace varnholt
