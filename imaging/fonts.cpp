/*
 * Turns the font that a context asks for into one that can be drawn. RealizeFont matches the face,
 * sizes it for a matrix, chooses the drawing path and then opens a font context with the typeface
 * manager. CurrentFont keeps the result in the context's text state until that is marked dirty.
 * The other entries look up faces for the default and for callers outside a context.
 */
#include "imaging/fonts.h"

#include "imaging/core/matrix.h"
#include "imaging/process.h"
#include "platform/graphics/dc.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "kittmgr";

// The manager answers with a size in bytes, hence the division by that of one record.
int CountFaces(const TypeManager& manager) {
    return manager.Call(&KttEntryTable::KTTEnumFaces, nullptr) / sizeof(FaceRecord);
}

// Writes the matched face's record and answers its index.
std::optional<int16_t> MatchGdcFace(const TypeManager& manager, const FaceRecord& request,
                                    FaceRecord& match) {
    int16_t index = manager.Call(&KttEntryTable::KTTMatchFace, &request);
    // A negative index means that no face matched. That is a failure only when there are no faces
    // at all; otherwise face 0 stands in.
    if (index < 0 && CountFaces(manager) == 0) {
        Fail(kModule, kNoFaces);
        return std::nullopt;
    }
    index = std::max<int16_t>(index, 0);
    if (!manager.Call(&KttEntryTable::KTTGetFace, index, &match)) return std::nullopt;
    return index;
}

// The profile's word replaces the context's as a whole, with no merging of single bits. Zero
// leaves the choice to the context.
TextModeWord ModeInForce(const Gdc& gdc) {
    const TextModeWord from_profile = gdc.instance->text_modes[gdc.index][gdc.kind];
    return from_profile ? from_profile : gdc.state.text.mode;
}

bool CanDrawBitmaps(const Gdc& gdc, const FaceRecord& face) {
    return (gdc.kind == kWindowGdc || gdc.kind == kPrinterGdc) && gdc.table.KTODrawDIB &&
           (face.style & kStyleBitmaps);
}

// Two points are mapped and subtracted, so the origin of the mapping cancels out: ends at 300 and
// 252 give a height of 48, whichever way the axis runs.
void SizeInPixels(const Gdc& gdc, const FontSize& size, FontContextRequest& request) {
    POINT ends[] = {{0, 0}, {0, size.height}};
    gdc.Call(&OpEntryTable::KTOLogToDev, ends, ends, std::size(ends));
    request.x_resolution = gdc.Capability(LOGPIXELSX);
    request.y_resolution = gdc.Capability(LOGPIXELSY);
    request.height = Saturate<int16_t>(std::abs(ends[1].y - ends[0].y));
    request.width = FontWidth(request.height, size.aspect);
}

// Where glyph bitmaps are considered, the request is given their size.
TextPath ChoosePath(const Gdc& gdc, const Matrix3D& matrix, const RealizedFont& font,
                    FontContextRequest& request) {
    // The tests run in order of preference and the first that holds decides. Outlines are what
    // remains when nothing else applies, and a plotter gets them before any mode is looked at.
    if (gdc.kind == kPrinterGdc && gdc.Capability(TECHNOLOGY) == DT_PLOTTER) return TextPath::kOutlines;
    const TextModeWord mode = ModeInForce(gdc);
    const bool undistorted = !MatrixIsGeneral(matrix);
    const bool device_font = gdc.index == kNativeProcessor && (font.face.style & kStyleDeviceFont);
    if (undistorted && device_font && !(mode & kNoNativeText)) return TextPath::kNative;
    if (!(mode & kNoTextEntities) && gdc.Capability(KTOCAP_TEXTENTITIES)) return TextPath::kEntities;

    // The mode word also carries the height at which bitmaps stop, and zero turns them off. The
    // limit itself is excluded: with 24, a height of 23 uses bitmaps and 24 uses outlines.
    const int bitmap_limit = mode & kBitmapHeightMask;
    if (!undistorted || bitmap_limit == 0 || !CanDrawBitmaps(gdc, font.face)) return TextPath::kOutlines;
    SizeInPixels(gdc, font.size, request);
    // There is no bitmap of less than a pixel.
    const bool fits = request.height > 0 && request.height < bitmap_limit;
    return fits ? TextPath::kBitmaps : TextPath::kOutlines;
}

}  // namespace

// The match is kept for the whole process. A failure is not kept, so the next call tries again.
const std::optional<FaceRecord>& DefaultFace(const TypeManager& manager) {
    constexpr FaceRecord kRequest{.style = kStyleBitmaps | kStyleOutlines | kStyleAnsi | kStyleNormal,
                                  .pitch_and_family = FF_SWISS | VARIABLE_PITCH};
    std::optional<FaceRecord>& face = ThisProcess().default_face;
    if (FaceRecord match; !face && MatchGdcFace(manager, kRequest, match)) face = match;
    return face;
}

std::shared_ptr<const RealizedFont> RealizeFont(const Gdc& gdc, const Matrix3D& matrix) {
    const TypeManager& manager = gdc.instance->type_manager;
    auto font = std::make_shared<RealizedFont>();
    const std::optional<int16_t> index = MatchGdcFace(manager, gdc.state.text.face, font->face);
    if (!index || !manager.Call(&KttEntryTable::KTTGetFaceMetrics, *index, &font->metrics)) return nullptr;
    font->face_index = *index;
    font->size = DeviceFontSize(matrix, gdc.state.text.height, font->face.width_ratio);

    FontContextRequest request{.rotation = font->size.rotation, .face = *index};
    // Must come before the font context is created, since it may add the pixel size and resolution
    // to the request.
    font->path = ChoosePath(gdc, matrix, *font, request);
    // The context is paired with the library's own closing entry, which runs when the last share
    // of the font goes.
    font->context = {manager.Call(&KttEntryTable::KTTCreateFontContext, &request),
                     manager.library->KTTCloseFontContext};
    if (!font->context) return nullptr;
    // The instance's share keeps this font open after the context has dropped it. A later font of
    // the same face takes its place.
    if (font->face.style & kStyleStroke) gdc.instance->stroke_fonts[*index] = font;
    return font;
}

// A failed attempt leaves null, which is the same as dirty, so the next call realises the font
// again.
std::shared_ptr<const RealizedFont> CurrentFont(Gdc& gdc) {
    if (!gdc.state.text.font) gdc.state.text.font = RealizeFont(gdc, gdc.state.matrix);
    return gdc.state.text.font;
}

int16_t GetFaceCount() {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    return instance ? CountFaces(instance->type_manager) : FailInternally(kModule);
}

bool GetFace(int16_t index, FaceRecord& face) {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance) return FailInternally(kModule);
    return instance->type_manager.Call(&KttEntryTable::KTTGetFace, index, &face);
}

}  // namespace varnholt::imaging
