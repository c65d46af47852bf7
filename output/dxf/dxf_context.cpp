/*
 * Draws into a DXF file whatever an output device context is asked to draw. PrepareExport settles
 * the options, builds the matrix from device to DXF units and opens the file with its line type
 * table; drawing relies on all three. Shapes go through WritePath, which transforms their points
 * and adds the stroke of the current pen, and text runs become fitted text entities. Each write is
 * followed by a check of the file, so a failure surfaces in the call that met it. Finish writes
 * the end and commits the file.
 */
#include "output/dxf/dxf_context.h"

#include <cmath>
#include <numeric>

#include "output/dxf/dxf_strings.h"
#include "output/dxf/options_dialog.h"
#include "runtime/numbers.h"

namespace varnholt::output::dxf {
namespace {

constexpr double kMillimetresPerInch = 25.4000508;
constexpr int16_t kPixelSide = 100;
constexpr int16_t kPixelDiagonal = 141;
// Escapements count tenths of a degree, so 450 is 45 degrees.
constexpr double kDegreesPerEscapement = 0.1;

// The start value is an int, so a long run does not overflow the 16 bits of its advances.
int SumOf(std::span<const int16_t> advances) { return std::accumulate(advances.begin(), advances.end(), 0); }

}  // namespace

bool DxfContext::PrepareExport(const ExportSession& session) {
    const Options source = OptionsOf(caller(), session.options());
    std::optional<DxfOptions> options = ReadOptions(source, session.request());
    if (session.request().flags & EXPF_OPTIONS) options = AskOptions(caller(), session, source, *options);
    // No options after the dialog means that there is no export, which is not an error.
    if (!options) return false;
    options_ = *options;
    try {
        // The matrix comes first, because OpenFile scales the line types with it. Options are
        // remembered only once their scaling has proved usable, but before the file is opened, so
        // they are kept even if opening fails.
        BuildMatrix(session.request());
        RememberOptions(source, options_);
        OpenFile(session);
    } catch (const OutputError& cause) {
        // A file that cannot be opened says all there is to say of the context.
        if (cause.file_error) throw;
        // The cause is reported here, and the exception that replaces it then says that the
        // context could not be created.
        ReportError(caller(), cause);
        throw OutputError("dxfinter", kCannotCreateContext);
    }
    return true;
}

void DxfContext::BuildMatrix(const ExportRequest& request) {
    const std::optional<DeviceMapping> mapping = MappingOf(options_.scaling, request);
    if (!mapping) throw OutputError("dxfmap", kEmptyScaling);
    const auto& [device_corner, factor, dxf_corner] = *mapping;
    imaging_.IMAIdentity3D(&matrix_);
    // The device corner moves to the origin, is scaled there and then moves to the DXF corner.
    // With a corner of 100, a factor of 0.01 and a DXF corner of 2, the device position 300
    // becomes 200, then 2, then 4. There is no rotation, which ToDxfSize depends on.
    imaging_.IMATranslate3D(&matrix_, -device_corner.x, -device_corner.y, 0, kApplyBefore);
    imaging_.IMAScale3D(&matrix_, factor.x, factor.y, 0, kApplyAfter);
    imaging_.IMATranslate3D(&matrix_, dxf_corner.x, dxf_corner.y, 0, kApplyAfter);
}

void DxfContext::OpenFile(const ExportSession& session) {
    if (!file_.emplace(session.file_name()).ok()) throw OutputError("dxfio", kCannotOpenFile, file_->error());
    out_.emplace(*file_, options_.Has(kFormatAscii) ? Form::kAscii : Form::kBinary);
    const std::vector<LineType> types = LineTypes(session.request());
    // An entity may name only the line types of the table, which is written now.
    custom_line_types_ = static_cast<int>(types.size() - std::size(BuiltInLineTypes()));
    WriteHead(*out_, types);
    CheckWritten();
}

std::vector<LineType> DxfContext::LineTypes(const ExportRequest& request) const {
    std::vector<LineType> types;
    // Built-in lengths are in inches, so the resolution turns them into device units. They must
    // come first, as OpenFile takes the rest to be custom.
    for (const LineType& type : BuiltInLineTypes()) types.push_back(Scaled(type, request.resolution));
    const int custom_count = imaging_.IMAGetLineStyle(nullptr, 0);
    for (int index = 0; index < custom_count; ++index) {
        LineStyleDef style;
        imaging_.IMAGetLineStyle(&style, kFirstCustomLineStyle + index);
        types.push_back(Scaled(CustomLineType(index, style), imaging_.IMAGetLineStyleUnit(request.gdc)));
    }
    return types;
}

LineType DxfContext::Scaled(LineType type, float device_units) const {
    const auto scale = [&](float& length) {
        // Adding 0.5 rounds to whole device units. At 300 units per inch a gap of -0.25 gives 75,
        // which a factor of 0.01 makes 0.75. ToDxfSize drops the sign, so the next line restores
        // it to keep gaps apart from dashes.
        const float size = ToDxfSize({TruncateTo<int16_t>(std::abs(length) * device_units + 0.5), 0}).x;
        length = length < 0 ? -size : size;
    };
    scale(type.length);
    std::ranges::for_each(type.elements, scale);
    return type;
}

uint16_t DxfContext::Finish() {
    // Out() throws if the file was never opened, so file_ can be used after it.
    WriteEnd(Out());
    if (!file_->Commit()) throw OutputError("dxfio", kCannotWriteFile, file_->error());
    return true;
}

void DxfContext::PopState() {
    // There must be a saved mapping, since back() of an empty vector is undefined.
    mapping_ = saved_mappings_.back();
    saved_mappings_.pop_back();
}

int16_t DxfContext::Capability(int16_t index) {
    const int16_t resolution = session()->request().resolution;
    switch (index) {
        case TECHNOLOGY: return DT_METAFILE;
        case HORZSIZE:
        case VERTSIZE:
            // The whole coordinate range divided by the resolution gives inches, then millimetres,
            // rounded. Both directions share the result.
            return TruncateTo<int16_t>(kMaxDeviceCoordinate * kMillimetresPerInch / resolution + 0.5);
        case HORZRES:
        case VERTRES: return kMaxDeviceCoordinate;
        case ASPECTX:
        case ASPECTY: return kPixelSide;
        case ASPECTXY: return kPixelDiagonal;
        case LOGPIXELSX:
        case LOGPIXELSY: return resolution;
        case KTOCAP_CUSTOMLINES: return true;
        case KTOCAP_TEXTENTITIES: return !options_.Has(kAllTextToLines);
        default: ReportWarning(caller(), "dxfinter", kNoSuchCapability); return 0;
    }
}

void DxfContext::ChangeWindow(const POINT* origin, const POINT* extent) {
    if (origin) mapping_.window.origin = *origin;
    if (extent) mapping_.window.extent = *extent;
}

// Fewer than two points make no line. They are skipped and still count as success.
bool DxfContext::DrawPolyline(Points points) {
    if (points.size() >= 2) WritePath(points, false);
    return true;
}

bool DxfContext::DrawPolygon(Points points) {
    // A closing point equal to the first is dropped, as the closed flag draws that side: a square
    // given as five points is written with four vertices.
    if (points.size() > 2 && points.back() == points.front()) points = points.first(points.size() - 1);
    if (!points.empty()) WritePath(points, true);
    return true;
}

// Each ring as it is given, closed.
bool DxfContext::DrawPolyPolygon(Points points, std::span<const int16_t> ring_sizes) {
    for (const int16_t size : ring_sizes) {
        // Sizes of 3 and 4 take the first three points and then the next four. Together the sizes
        // must not exceed the number of points, and an empty ring writes nothing.
        if (size > 0) WritePath(points.first(size), true);
        points = points.subspan(size);
    }
    return true;
}

bool DxfContext::DrawRectangle(const RECT& box) {
    const DevicePoint corners[] = {
        {box.left, box.bottom}, {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}};
    WritePath(corners, true);
    return true;
}

bool DxfContext::DrawTextRun(const TextRun& run) {
    const size_t count = std::min(run.text.size(), kLongestText);
    // Only the advances of the characters that are kept count, so a text cut from 300 to 255
    // characters ends where its 255th does. dx and dy need at least that many entries.
    const DevicePoint end(run.at.x + SumOf(run.dx.first(count)), run.at.y + SumOf(run.dy.first(count)));
    WriteText(Out(), {.text = run.text.substr(0, count),
                      .start = ToDxf(run.at),
                      .end = ToDxf(end),
                      .height = TextHeight(run.height),
                      .degrees = run.escapement * kDegreesPerEscapement,
                      .colour = ColourNumber(run.colour)});
    CheckWritten();
    return true;
}

// The device height is that of a whole line, where DXF wants the part above the baseline.
double DxfContext::TextHeight(int16_t device_height) {
    const double height = ToDxfSize({0, device_height}).y;
    FontMetrics font;
    // Without metrics the full line height has to do.
    if (!imaging_.IMAGetFontMetrics(session()->request().gdc, &font)) return height;
    const double line = double{font.ascent} + font.descent + font.internal_leading + font.external_leading;
    // With an ascent of 12 in a line of 20, a height of 10 becomes 6. A line of 0 would divide by
    // zero.
    return line == 0 ? height : height * font.ascent / line;
}

WorldPoint2D DxfContext::ToDxf(DevicePoint point) const {
    WorldPoint2D result;
    imaging_.IMATransformPoints(&matrix_, &point, &result, 1, kDeviceToWorld2D);
    return result;
}

// Not the difference of two transformed points: far from the origin, their floats are too coarse for a width.
WorldPoint2D DxfContext::ToDxfSize(DevicePoint size) const {
    // The diagonal of the matrix holds just the scale factors, so the translation stays out of a
    // size. The result is never negative, whatever the sign of the factor.
    return {std::abs(size.x * matrix_.m[0][0]), std::abs(size.y * matrix_.m[1][1])};
}

const Stroke& DxfContext::RealizeStroke() {
    const PenAttributes& pen = attributes().pen;
    // The stroke is worked out again only when some field of the pen has changed.
    if (pen == realized_pen_) return stroke_;
    Stroke stroke;
    if (!options_.Has(kAllStylesSame)) {
        // A custom style that is missing from the table in the file is refused here, before any of
        // the entity is written.
        stroke.line_type = LineTypeName(pen.style, custom_line_types_);
        if (!stroke.line_type) throw OutputError("dxfgraph", kUnknownLineStyle);
    }
    if (!options_.Has(kAllColorsSame)) stroke.colour = ColourNumber(pen.colour);
    if (!options_.Has(kAllWidthsSame)) stroke.width = ToDxfSize({0, pen.width}).y;
    stroke_ = std::move(stroke);
    // Recorded last, so a pen whose style was refused is not taken for realised the next time.
    realized_pen_ = pen;
    return stroke_;
}

void DxfContext::WritePath(Points points, bool closed) {
    // A null pen draws nothing. It has to leave before RealizeStroke, which would look for a line
    // type.
    if (attributes().pen.style == PS_NULL) return;
    // The buffer is kept between paths, and must have its size before the transform writes into
    // it.
    vertices_.resize(points.size());
    imaging_.IMATransformPoints(&matrix_, points.data(), vertices_.data(), points.size(), kDeviceToWorld2D);
    WritePolyline(Out(), RealizeStroke(), vertices_, closed);
    CheckWritten();
}

GroupWriter& DxfContext::Out() {
    if (!out_) throw OutputError("dxfio", kInconsistency);
    return *out_;
}

void DxfContext::CheckWritten() const {
    if (!file_->ok()) throw OutputError("dxfio", kCannotWriteFile, file_->error());
}

}  // namespace varnholt::output::dxf
