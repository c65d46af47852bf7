/*
 * Serves a typeface manager from constants: KTT_INFO hands out a table of functions that answer
 * for four fixed faces. A face is known by its index in kFaces, which goes from matching into the
 * opened font context and from there to the outlines. Glyphs are made up from the character code,
 * so a test can work out what to expect. Font requests and the number of open fonts are kept in
 * the shared recorder, where a test can read them.
 */
#include <cstring>

#include "tests/imaging/recorder.h"
#include "tests/support/bytes.h"

namespace varnholt {

struct FontContext {
    int16_t face;
};

namespace test {
namespace {

constexpr StyleWord kFilled = kStyleBitmaps | kStyleOutlines | kStyleDeviceFont | kStyleAnsi | kStyleNormal;

// These are indexes into kFaces, so both must keep the same order.
enum : int16_t { kPlain, kStroke, kUnderlined, kFlat };

constexpr FaceRecord kFaces[] = {{"Plain", kFilled, FF_SWISS, 2},
                                 {"Stroke", kStyleOutlines | kStyleStroke, 0, 2},
                                 {"Underlined", kFilled | kStyleUnderline, 0, 2},
                                 {"Flat", kFilled, 0, 2}};

// The face's width table and the single character's metrics both draw on this, so that they agree.
int16_t AdvanceOf(int code) { return code == 'W' ? 1000 : code == 1 ? 0 : 500; }

// Takes the first exact match of the name, case included, and ignores the style. A test hides the
// later faces by lowering face_count, which must not exceed the four entries.
int16_t MatchFace(CallerInstance*, const FaceRecord* request) {
    for (int16_t face = 0; face < SharedRecorder().face_count; ++face) {
        if (std::strcmp(kFaces[face].name, request->name) == 0) return face;
    }
    return -1;
}

BOOL GetFaceMetrics(CallerInstance*, int16_t face, FaceMetrics* metrics) {
    *metrics = {{1000, 800, 200, 100, 50, 500, 1000, -120, -150, 8, 40, 300, 50, -100, '?', ' '}};
    if (face == kFlat) metrics->em = 0;
    for (int code = 0; code < kCharacterCount; ++code) metrics->widths[code] = AdvanceOf(code);
    return true;
}

// The f starts at -20 and is 560 wide, so it ends at 540, which is 40 past its advance of 500. The
// metrics are filled in even when the code is out of range and the answer is false.
BOOL GetCharMetrics(CallerInstance*, int16_t, int16_t code, CharMetrics* metrics) {
    *metrics =
        code == 'f' ? CharMetrics{560, 700, -20, 700, 500} : CharMetrics{400, 700, 0, 700, AdvanceOf(code)};
    return code >= 0 && code < kCharacterCount;
}

FontContext* OpenFont(CallerInstance*, const FontContextRequest* request) {
    SharedRecorder().font_requests.push_back(*request);
    ++SharedRecorder().open_fonts;
    return new FontContext{request->face};
}

BOOL CloseFont(FontContext* context) {
    --SharedRecorder().open_fonts;
    delete context;
    return true;
}

// Without a buffer this gives just the size; a buffer must have room for the whole block. The
// question mark answers 0 either way.
GlyphAnswer Deliver(int16_t code, const std::string& block, void* buffer) {
    if (code == '?') return 0;
    if (buffer) block.copy(static_cast<char*>(buffer), block.size());
    return GlyphOfSize(block.size());
}

// Its one row is its character, four times.
GlyphAnswer GetBitmap(FontContext*, int16_t code, void* buffer) {
    // Eight pixels of one bit take one byte, but bitmap rows are padded to four, hence the size of
    // 4.
    const GlyphBitmap head{.header = {.biWidth = 8, .biHeight = 1, .biBitCount = 1, .biSizeImage = 4},
                           .origin_x = 2,
                           .origin_y = 10};
    return Deliver(code, Bytes(head, std::string(4, static_cast<char>(code))), buffer);
}

GlyphAnswer GetOutline(FontContext* context, int16_t code, void* buffer) {
    const std::string triangle = Bytes(0.F, 0.F, 400.F, 0.F, 0.F, 700.F);
    const std::string inner = Bytes(100.F, 100.F, 200.F, 200.F);
    // A blank has a block that says zero rings, unlike the question mark, which has no block at
    // all.
    if (code == ' ') return Deliver(code, Words(0), buffer);
    if (code != 'O') return Deliver(code, Words(1, 3) + triangle, buffer);
    // Stroke faces have each ring's size just before its points, the others have all sizes first.
    // With a single ring the two layouts are the same, so only O needs the distinction.
    if (context->face == kStroke) return Deliver(code, Words(2, 3) + triangle + Words(2) + inner, buffer);
    return Deliver(code, Words(2, 3, 2) + triangle + inner, buffer);
}

constexpr KttEntryTable kTable = {
    .KTTCreateInstance = [](const ClientInitBlock*) { return new CallerInstance; },
    .KTTDestroyInstance = [](CallerInstance* instance) -> BOOL { return delete instance, true; },
    .KTTEnumFaces = [](CallerInstance*, FaceRecord*) -> int32_t {
        // The answer is a size in bytes for all faces, not their number.
        return SharedRecorder().face_count * sizeof(FaceRecord);
    },
    .KTTGetFace = [](CallerInstance*, int16_t face, FaceRecord* record) -> BOOL {
        return *record = kFaces[face], true;
    },
    .KTTMatchFace = MatchFace,
    .KTTGetFaceMetrics = GetFaceMetrics,
    .KTTGetCharMetrics = GetCharMetrics,
    .KTTCreateFontContext = OpenFont,
    .KTTCloseFontContext = CloseFont,
    .KTTGetGlyphBitmap = GetBitmap,
    .KTTGetGlyphOutline = GetOutline,
};

}  // namespace

extern "C" BOOL KTT_INFO(PluginInfoBlock*, void* table) {
    *static_cast<KttEntryTable*>(table) = kTable;
    return true;
}

}  // namespace test
}  // namespace varnholt
