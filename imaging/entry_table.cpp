// The library's exports and its entry table.

#include "imaging/contexts.h"
#include "imaging/coordinates.h"
#include "imaging/core/matrix.h"
#include "imaging/entry.h"
#include "imaging/export_dialogs.h"
#include "imaging/figures.h"
#include "imaging/fonts.h"
#include "imaging/lines.h"
#include "imaging/markers.h"
#include "imaging/text_drawing.h"
#include "imaging/text_state.h"
#include "platform/kernel/scope_exit.h"

namespace varnholt::imaging {
namespace {

using Op = OpEntryTable;

// Sets only the message for a lack of memory; the flags and the answer 0 keep their defaults.
constexpr FailureMode kCreating{kOutOfLocalMemory};
// The flags matter only when memory runs out. Other failures go to FailInternally, whatever the
// mode.
constexpr FailureMode kWriting{.flags = kFailingError};
// Here 0 is not the answer to a failure: a caller gets kExportNotChosen both when memory runs out
// and when an argument is refused.
constexpr FailureMode kAsking{.flags = kFailingError, .answer = kExportNotChosen};

// An entry that the processor serves.
template <auto kSlot>
struct Forwarder;

// The slot is a member of the processor's table that holds a function pointer. Matching its type
// yields the result and the parameters after the ODC, so an entry's signature follows the slot's
// and needs no declaration of its own.
template <typename Result, typename... Parameters, Result (*Op::*kSlot)(ODC, Parameters...)>
struct Forwarder<kSlot> {
    // The entry has a GDC where the slot has an ODC. Argument turns the handle into a Gdc and
    // holds a share of it until the call returns.
    static Result Run(Gdc& gdc, Parameters... arguments) { return gdc.Call(kSlot, arguments...); }

    static Result Remap(Gdc& gdc, Parameters... arguments) {
        // Marked before the call, so the font counts as out of date even if the processor then
        // refuses or fails. The price is at most a needless renewal.
        gdc.MarkFontDirty();
        return Run(gdc, arguments...);
    }
};

// Uses the default FailureMode, so a handle that is not live is reported as an internal error and
// answered with 0 in the slot's result type.
template <auto kSlot>
constexpr auto kForward = kEntry<Forwarder<kSlot>::Run>;

// The same for one that changes the size of text in pixels.
template <auto kSlot>
constexpr auto kRemap = kEntry<Forwarder<kSlot>::Remap>;

// The entries of a part of the state, reached through a chain of members, that is kept as it is given.
template <auto... kMembers>
struct Property {
    // The fold applies the members from left to right: text, face and style give
    // gdc.state.text.face.style. The plain auto return type makes this a copy, so a caller never
    // holds a reference into the state.
    static auto Get(Gdc& gdc) { return (gdc.state.*....*kMembers); }

    // The value's type is taken from Get, so the two entries of a property cannot drift apart.
    static bool Set(Gdc& gdc, decltype(Get(gdc)) value) {
        (gdc.state.*....*kMembers) = value;
        // Nothing here checks the value, marks the font dirty or tells the processor. A member
        // that needs one of these must have a setter of its own.
        return true;
    }
};

// Puts the text state at the head of the chain, so users name only the members below it.
template <auto... kMembers>
using TextProperty = Property<&GdcState::text, kMembers...>;

GdcKind GetGdcKind(Gdc& gdc) { return gdc.kind; }

// The inner Guarded has no report function and ends a failure of PushGdc before the entry's own
// Report can see it. A handle that is not live is still reported, because the entry resolves it
// before this function runs.
bool PushWithoutReport(Gdc& gdc) {
    return Guarded([&] { return PushGdc(gdc); });
}

// Adapts a drawing function that takes a span to an entry that takes a pointer and a count. The
// entry does not refuse a null pointer here, since it does so only for references, handles and
// string views.
template <typename Point, bool (*kDraw)(Gdc&, std::span<const Point>)>
bool AsGiven(Gdc& gdc, const Point* points, int16_t count) {
    // Null is allowed with a count of 0 and gives an empty span. A negative count has to be
    // stopped here: as a span's size, -1 would become a huge number.
    if (count < 0 || (count > 0 && !points)) return FailInternally("pipeline");
    return kDraw(gdc, std::span(points, count));
}

// The entries that change a caller's matrix, of either size.
template <auto kChange>
struct MatrixChange;

// Matches functions that take a Matrix3D& first and return nothing. The remaining parameters
// become those of the entry, with bool as BOOL and a reference as a pointer that must not be null.
template <typename... Parameters, void (*kChange)(Matrix3D&, Parameters...)>
struct MatrixChange<kChange> {
    // Works directly on the caller's matrix. The change itself reports nothing, so the entry
    // answers true unless an argument is refused or an exception is caught.
    static bool InSpace(Matrix3D& matrix, Parameters... arguments) {
        kChange(matrix, arguments...);
        return true;
    }

    static bool InPlane(Matrix2D& matrix, Parameters... arguments) {
        // The change runs on a copy in three dimensions, and the caller's matrix is written only
        // afterwards. An exception on the way leaves it as it was, and a matrix multiplied by
        // itself is still read with its old values.
        Matrix3D embedded = Embedded(matrix);
        kChange(embedded, arguments...);
        matrix = PlanarPart(embedded);
        return true;
    }
};

// One function such as MakeIdentity can serve both kChange3D and kChange2D; they differ only in
// the size of the caller's matrix.
template <auto kChange>
constexpr auto kChange3D = kEntry<MatrixChange<kChange>::InSpace>;

template <auto kChange>
constexpr auto kChange2D = kEntry<MatrixChange<kChange>::InPlane>;

// Rests on the default value of Matrix3D, so a change to that default would reach both identity
// entries.
void MakeIdentity(Matrix3D& matrix) { matrix = {}; }
// Serves two entries: a planar matrix times a planar one, and a spatial matrix times a planar one.
// The other matrix is embedded into a temporary first.
void MultiplyPlanar(Matrix3D& matrix, const Matrix2D& other, bool after) {
    Multiply(matrix, Embedded(other), after);
}
// The offset 0 here and the factor 1 in ScalePlanar leave z alone. A factor of 0 would flatten the
// matrix.
void TranslatePlanar(Matrix3D& matrix, float x, float y, bool after) { Translate(matrix, x, y, 0, after); }
void ScalePlanar(Matrix3D& matrix, float x, float y, bool after) { Scale(matrix, x, y, 1, after); }

// The axis is a template argument, so that each entry takes only the matrix and the angle. The
// planar entry uses the z axis, the one about which a rotation stays within x and y.
template <Axis kAxis>
void RotateAbout(Matrix3D& matrix, float angle) {
    Rotate(matrix, kAxis, angle);
}

bool InvertMatrix(const Matrix3D& matrix, Matrix3D& inverse) {
    // The result is complete before the output is written, so a caller may pass one matrix as both
    // arguments. Without an inverse the output stays untouched and the answer is false.
    const std::optional<Matrix3D> found = Inverse(matrix);
    if (found) inverse = *found;
    return found.has_value();
}

// Initialisers must follow the order in which ImaEntryTable declares its members, and one left out
// gets its default without an error. Function pointers do not convert, so a function whose
// signature differs from its member does not compile. Use kForward for what the processor keeps,
// kRemap for a setter that changes the mapping, Property for state stored unchecked in the Gdc,
// and a function of its own for the rest. Pass a FailureMode where the default report or answer
// does not fit.
constexpr ImaEntryTable kEntryTable = {
    .IMATerminate = kEntry<Terminate>,
    .IMAGetOpCount = kEntry<GetOpCount>,
    .IMAGetOpInfo = kEntry<GetOpInfo>,

    .IMACreateBeginPaintGDC = kEntry<CreateBeginPaintGdc, kCreating>,
    .IMACreateWindowGDC = kEntry<CreateWindowGdc, kCreating>,
    .IMACreatePrinterGDC = kEntry<CreatePrinterGdc, kCreating>,
    .IMACreateMetafileGDC = kEntry<CreateMetafileGdc, kCreating>,
    .IMACreateBitmapGDC = kEntry<CreateBitmapGdc, kCreating>,
    .IMACreateFileGDC = kEntry<CreateFileGdc, kCreating>,
    .IMADestroyGDC = kEntry<DestroyGdc>,
    .IMASetUserWord = kEntry<SetUserValue<uint16_t>>,
    .IMAGetUserWord = kEntry<GetUserValue<uint16_t>>,
    .IMASetUserLong = kEntry<SetUserValue<uint32_t>>,
    .IMAGetUserLong = kEntry<GetUserValue<uint32_t>>,
    .IMAGetOutputCaps = kForward<&Op::KTOGetOutputCaps>,
    .IMAGetWindowsDC = kForward<&Op::KTOGetWindowsDC>,
    .IMAPushGDC = kEntry<PushWithoutReport>,
    .IMAPopGDC = kEntry<PopGdc>,

    .IMAGetMatrix = kEntry<GetMatrix>,
    .IMAModifyMatrix2D = kEntry<ModifyMatrix2D>,
    .IMAModifyMatrix = kEntry<ModifyMatrix>,
    .IMAPushMatrix = kEntry<PushMatrix>,
    .IMAPopMatrix = kEntry<PopMatrix>,
    .IMATransformGDCPoints = kEntry<TransformGdcPoints>,
    .IMASetMapMode = kRemap<&Op::KTOSetMapMode>,
    .IMAGetMapMode = kForward<&Op::KTOGetMapMode>,
    .IMASetWindow = kRemap<&Op::KTOSetWindow>,
    .IMAGetWindow = kForward<&Op::KTOGetWindow>,
    .IMASetViewport = kRemap<&Op::KTOSetViewport>,
    .IMAGetViewport = kForward<&Op::KTOGetViewport>,
    .IMALogToDev = kEntry<LogToDev>,
    .IMADevToLog = kEntry<DevToLog>,

    .IMAPolylineDev = kEntry<AsGiven<DevicePoint, DrawPolyline>>,
    .IMAPolyline2D = kEntry<InWorld<WorldPoint2D, kMaxPolylinePoints, DrawPolyline>>,
    .IMAPolyline3D = kEntry<InWorld<WorldPoint3D, kMaxPoints3D, DrawPolyline>>,
    .IMAPolygonDev = kEntry<AsGiven<DevicePoint, DrawPolygon>>,
    .IMAPolygon2D = kEntry<InWorld<WorldPoint2D, kMaxPolygonPoints, DrawPolygon>>,
    .IMAPolygon3D = kEntry<InWorld<WorldPoint3D, kMaxPoints3D, DrawPolygon>>,
    .IMAPolyPolygon2D = kEntry<DrawPolyPolygon<WorldPoint2D>>,
    .IMARectangle = kEntry<DrawRectangle>,
    .IMAEllipse = kEntry<DrawEllipse>,
    .IMARoundRect = kEntry<DrawRoundRect>,
    .IMABezierPolylineDev = kEntry<AsGiven<DevicePoint, DrawBezierPolyline>>,
    .IMABezierPolyline2D = kEntry<InWorld<WorldPoint2D, kMaxPolylinePoints, DrawBezierPolyline>>,
    .IMABezierPolygonDev = kEntry<AsGiven<DevicePoint, DrawBezierPolygon>>,
    .IMABezierPolygon2D = kEntry<InWorld<WorldPoint2D, kMaxPolygonPoints, DrawBezierPolygon>>,
    .IMADrawSymbols = kEntry<AsGiven<WorldPoint2D, DrawSymbols>>,

    .IMASetPenColor = kForward<&Op::KTOSetPenColor>,
    .IMAGetPenColor = kForward<&Op::KTOGetPenColor>,
    .IMASetPenBkColor = kForward<&Op::KTOSetPenBkColor>,
    .IMAGetPenBkColor = kForward<&Op::KTOGetPenBkColor>,
    .IMASetPenBkMode = kForward<&Op::KTOSetPenBkMode>,
    .IMAGetPenBkMode = kForward<&Op::KTOGetPenBkMode>,
    .IMASetPenStyle = kEntry<SetPenStyle>,
    .IMAGetPenStyle = kEntry<GetPenStyle>,
    .IMASetPenWidth = kForward<&Op::KTOSetPenWidth>,
    .IMAGetPenWidth = kForward<&Op::KTOGetPenWidth>,

    .IMASetBrushColor = kForward<&Op::KTOSetBrushColor>,
    .IMAGetBrushColor = kForward<&Op::KTOGetBrushColor>,
    .IMASetBrushBkColor = kForward<&Op::KTOSetBrushBkColor>,
    .IMAGetBrushBkColor = kForward<&Op::KTOGetBrushBkColor>,
    .IMASetBrushBkMode = kForward<&Op::KTOSetBrushBkMode>,
    .IMAGetBrushBkMode = kForward<&Op::KTOGetBrushBkMode>,
    .IMASetBrushStyle = kForward<&Op::KTOSetBrushStyle>,
    .IMAGetBrushStyle = kForward<&Op::KTOGetBrushStyle>,
    .IMASetBrushPattern = kForward<&Op::KTOSetBrushPattern>,
    .IMAGetBrushPattern = kForward<&Op::KTOGetBrushPattern>,
    .IMASetBrushOrg = kForward<&Op::KTOSetBrushOrg>,
    .IMAGetBrushOrg = kForward<&Op::KTOGetBrushOrg>,

    .IMASetSymbol = kEntry<SetSymbol>,
    .IMAGetSymbol = kEntry<Property<&GdcState::symbol>::Get>,
    .IMASetSymbolSize = kEntry<Property<&GdcState::symbol_size>::Set>,
    .IMAGetSymbolSize = kEntry<Property<&GdcState::symbol_size>::Get>,

    .IMAGetFaceCount = kEntry<GetFaceCount>,
    .IMAGetFace = kEntry<GetFace>,
    .IMASetTextColor = kEntry<TextProperty<&GdcTextState::colour>::Set>,
    .IMAGetTextColor = kEntry<TextProperty<&GdcTextState::colour>::Get>,
    .IMASetFaceName = kEntry<SetFaceName>,
    .IMAGetFaceName = kEntry<GetFaceName>,
    .IMASetFaceStyle = kEntry<SetFaceStyle>,
    .IMAGetFaceStyle = kEntry<TextProperty<&GdcTextState::face, &FaceRecord::style>::Get>,
    .IMASetPitchAndFamily = kEntry<SetPitchAndFamily>,
    .IMAGetPitchAndFamily = kEntry<TextProperty<&GdcTextState::face, &FaceRecord::pitch_and_family>::Get>,
    .IMASetTextHeight = kEntry<SetTextHeight>,
    .IMAGetTextHeight = kEntry<TextProperty<&GdcTextState::height>::Get>,
    .IMASetTextAlign = kEntry<TextProperty<&GdcTextState::alignment>::Set>,
    .IMAGetTextAlign = kEntry<TextProperty<&GdcTextState::alignment>::Get>,
    .IMAGetFontMetrics = kEntry<GetFontMetrics, kWriting>,
    .IMADrawText = kEntry<DrawText2D, kWriting>,
    .IMASetTextMode = kEntry<SetTextMode>,
    .IMAGetTextMode = kEntry<TextProperty<&GdcTextState::mode>::Get>,
    .IMAGetTextExtent = kEntry<GetTextExtent, kWriting>,
    .IMAGetTextBounds = kEntry<GetTextBounds, kWriting>,
    .IMAGetCharMetrics = kEntry<GetCharMetrics, kWriting>,
    .IMADrawText3D = kEntry<DrawText3D, kWriting>,

    .IMAIdentity2D = kChange2D<MakeIdentity>,
    .IMAIdentity3D = kChange3D<MakeIdentity>,
    .IMAMultiply2D = kChange2D<MultiplyPlanar>,
    .IMAMultiply3D2D = kChange3D<MultiplyPlanar>,
    .IMAMultiply3D = kChange3D<Multiply>,
    .IMATranslate2D = kChange2D<TranslatePlanar>,
    .IMATranslate3D = kChange3D<Translate>,
    .IMAScale2D = kChange2D<ScalePlanar>,
    .IMAScale3D = kChange3D<Scale>,
    .IMARotate2D = kChange2D<RotateAbout<Axis::kZ>>,
    .IMARotateX = kChange3D<RotateAbout<Axis::kX>>,
    .IMARotateY = kChange3D<RotateAbout<Axis::kY>>,
    .IMARotateZ = kChange3D<RotateAbout<Axis::kZ>>,
    .IMARotateView = kChange3D<RotateView>,
    .IMAPerspective = kChange3D<Perspective>,
    .IMATransformPoints = kEntry<TransformPoints>,
    .IMAInvertMatrix = kEntry<InvertMatrix>,

    .IMAPolyPolygon3D = kEntry<DrawPolyPolygon<WorldPoint3D>>,
    .IMAExportFileDialog = kEntry<ExportFileDialog, kAsking>,
    .IMAFindOpForFile = kEntry<FindOpForFile, kAsking>,
    .IMADefineLineStyle = kEntry<DefineLineStyle>,
    .IMASetLineStyleUnit = kEntry<Property<&GdcState::line_style_unit>::Set>,
    .IMAGetLineStyleUnit = kEntry<Property<&GdcState::line_style_unit>::Get>,
    .IMAPie = kEntry<DrawPie>,
    .IMAGetGDCKind = kEntry<GetGdcKind>,
    .IMAGetLineStyle = kEntry<GetLineStyle>,
};

}  // namespace

// The table is a constant of static lifetime, filled before any code runs, so the reference may be
// kept while the library is loaded.
const ImaEntryTable& EntryTable() { return kEntryTable; }

extern "C" BOOL IMAGETINFO(VersionRequest* request) {
    if (!request) return false;
    // Written even when the versions differ, so that a refused caller can read which version is
    // here. Only an exact match succeeds; a newer or older request gets false.
    request->granted_version = kImagingVersion;
    return request->requested_version == kImagingVersion;
}

extern "C" BOOL IMAINIT(const ClientInitBlock* client, ImaEntryTable* table) {
    // The callback is kept apart from the client for the length of the call, so that it is in
    // place before Initialize begins.
    MessageCallback& starting = ThisProcess().starting_callback;
    // The client is read before the entry checks its arguments, so null has to be handled here.
    const MessageCallback former = std::exchange(starting, client ? client->callback : nullptr);
    // Runs on each way out and puts back the former callback rather than null, so a nested call
    // does not take away the outer one's.
    const ScopeExit forget([&] { starting = former; });
    // The entry is made and called on the spot, which gives Initialize the same checks and reports
    // as the table's entries. A failure answers 0, which is false.
    return kEntry<Initialize, kCreating>(client, table);
}

}  // namespace varnholt::imaging
