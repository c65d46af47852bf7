/*
 * Calls a font engine through its entry table and turns the packed answers into polygons, boxes
 * and optionals that tests can compare. Outlines and bitmaps take the same path: a font context is
 * opened, the glyph is asked for twice, once for its size and once for its bytes, and the context
 * is closed again. ExpectDrawnTextToAgree joins the parts by scaling and turning an outline itself
 * and comparing its box with the ink of the engine's bitmap. Mismatches inside the helpers are
 * reported as test expectations.
 */
#include "tests/fonts/engine_fixture.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/drawing.h"
#include "platform/graphics/faces.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "runtime/face_font.h"

namespace varnholt::test {
namespace {

// The two kinds of face pack their points differently. A filled outline has all the point counts
// first and then all the points, while a stroked one has each count directly before its own
// points. That is why the resizing happens in one loop or the other.
Polygons PolygonsOf(std::string_view outline, bool is_stroked) {
    ByteReader reader(outline);
    Polygons polygons(reader.Read<GlyphOutline>().polygon_count);
    for (auto& polygon : polygons) {
        if (!is_stroked) polygon.resize(reader.Read<int16_t>());
    }
    for (auto& polygon : polygons) {
        if (is_stroked) polygon.resize(reader.Read<int16_t>());
        for (GlyphPoint& point : polygon) point = reader.Read<GlyphPoint>();
    }
    // Bytes left over here mean that the counts were read in the wrong layout or the engine gave a
    // wrong size.
    EXPECT_TRUE(reader.AtEnd());
    return polygons;
}

// The type of the bitmap entry serves for both entries, so Outline and Bitmap can share this. A
// refused context and a failed glyph both give an empty string, and the messages of the host tell
// them apart.
std::string GlyphInNewContext(const Engine& engine, const FontContextRequest& request, int code,
                              decltype(KfeEntryTable::KFEGetGlyphBitmap) entry) {
    EngineFontContext* context = engine->KFECreateFontContext(engine.instance.get(), &request);
    if (!context) return {};
    std::string glyph = GlyphFrom([&](void* buffer) { return entry(context, code, buffer); });
    EXPECT_TRUE(engine->KFECloseFontContext(context));
    return glyph;
}

}  // namespace

Box BoxOf(const Polygons& polygons) {
    // Starts inside out, so that the first point sets all four edges. Without points the box stays
    // that way, with its left at HUGE_VAL and its right at -HUGE_VAL.
    Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const auto& polygon : polygons) {
        for (const auto [x, y] : polygon) {
            box = {std::fmin(box.left, x), std::fmin(box.bottom, y), std::fmax(box.right, x),
                   std::fmax(box.top, y)};
        }
    }
    return box;
}

void ExpectNear(const Box& actual, const Box& expected, double tolerance) {
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
}

std::string GlyphFrom(const std::function<GlyphAnswer(void* buffer)>& request) {
    const GlyphAnswer answer = request(nullptr);
    if (answer == 0) return {};
    std::vector<char> bytes(GlyphBytes(answer));
    const GlyphAnswer again = request(bytes.data());
    // The answer is a coded size, not a plain byte count, so the buffer's length is coded again
    // before the two are compared.
    EXPECT_EQ(again, GlyphOfSize(bytes.size()));
    return {bytes.begin(), bytes.end()};
}

Box InkOf(std::string_view bitmap) {
    ByteReader reader(bitmap);
    const auto head = reader.Read<GlyphBitmap>();
    EXPECT_EQ(reader.remaining(), head.header.biSizeImage);
    Polygons pixels;
    // The rows are stored from the bottom up. With origin_y 10 and a height of 3 they lie at y 7,
    // 8 and 9, and the top edge of the last is 10.
    for (int y = head.origin_y - head.header.biHeight; y < head.origin_y; ++y) {
        // Rows of a DIB are padded to four bytes, so one of 10 pixels still takes 4 bytes. The
        // padding is skipped by reading the whole row.
        const std::string_view row = reader.ReadBytes(DibRowBytes(head.header.biWidth, 1));
        for (int column = 0; column < head.header.biWidth; ++column) {
            const GlyphPoint corner{static_cast<float>(head.origin_x + column), static_cast<float>(y)};
            // The leftmost pixel is the highest bit of its byte: column 10 is tested with 0x20 in
            // byte 1. Two opposite corners of a pixel are enough for BoxOf.
            if (row[column / 8] & 0x80 >> column % 8)
                pixels.push_back({corner, {corner.x + 1, corner.y + 1}});
        }
    }
    return BoxOf(pixels);
}

// Round n lets n allocations succeed before one fails. The action must call the function it is
// given in each round, after the work and before its checks: the call disarms the fault, so that
// the checks can allocate. A fault still armed by then was never reached, which makes this the
// last round.
void WithEachAllocationFailing(const std::function<void(const std::function<bool()>&)>& action) {
    bool has_failed = true;
    // A failed expectation also ends the loop, since an action that goes wrong might never reach a
    // round without a failure.
    for (int successes = 0; has_failed && !testing::Test::HasFailure(); ++successes) {
        SCOPED_TRACE(successes);
        allocation_fault.FailAfter(successes);
        action([&] {
            has_failed = !allocation_fault.IsArmed();
            allocation_fault.Disarm();
            return has_failed;
        });
        // The very first allocation must fail in round 0. Otherwise the action allocates nothing
        // and the rounds prove nothing.
        EXPECT_TRUE(has_failed || successes > 0);
    }
}

std::string FontFileNamed(std::string_view name) {
    for (const std::string& path : FontFiles()) {
        if (WithoutExtension(FileNameOf(path)) == name) return path;
    }
    throw std::runtime_error("The face is not installed: " + std::string(name));
}

Engine::Engine(const TestHost& host, std::string_view library)
    : LoadedPlugin(host, PackageFile(library), kFontEngineInfoExport, kFontEngineVersion) {}

// Drops the font files that a test may have chosen with UseFontFiles, so that the choice does not
// reach the next test.
Engine::~Engine() { UseFontFiles({}); }

std::vector<FaceRecord> Engine::Faces() const {
    // Without a buffer the entry answers in bytes, but with one it answers in records, hence the
    // division here and not in the check below.
    std::vector<FaceRecord> faces((*this)->KFEEnumFaces(instance.get(), nullptr) / sizeof(FaceRecord));
    EXPECT_EQ((*this)->KFEEnumFaces(instance.get(), faces.data()), std::ssize(faces));
    return faces;
}

FaceRecord Engine::Find(std::string_view name, StyleWord style) const {
    for (const FaceRecord& face : Faces()) {
        // Other style bits of the face are masked off, so a wanted style that contains any of them
        // matches nothing.
        if (FieldText(face.name) == name && (face.style & (kStyleWeight | kStyleItalic)) == style)
            return face;
    }
    throw std::runtime_error("The face is not listed: " + std::string(name));
}

std::optional<EngineFaceMetrics> Engine::Metrics(int face) const {
    EngineFaceMetrics metrics;
    // Success is exactly 1. A test for nonzero would not do, because the same entry can also
    // answer with a size.
    return (*this)->KFEGetFaceMetrics(instance.get(), face, &metrics) == 1 ? std::optional(metrics)
                                                                           : std::nullopt;
}

std::optional<CharMetrics> Engine::Character(int face, int code) const {
    CharMetrics metrics;
    return (*this)->KFEGetCharMetrics(instance.get(), face, code, &metrics) ? std::optional(metrics)
                                                                            : std::nullopt;
}

std::optional<Polygons> Engine::Outline(int face, int code) const {
    const std::string outline =
        GlyphInNewContext(*this, {.face = static_cast<int16_t>(face)}, code, (*this)->KFEGetGlyphOutline);
    // A blank character still has the header of an outline, so it gives an empty list of polygons.
    // No bytes at all means failure.
    if (outline.empty()) return std::nullopt;
    // The listing is indexed by position, so a face's number must be its place in it. A number out
    // of range has already failed above.
    return PolygonsOf(outline, Faces().at(face).style & kStyleStroke);
}

std::string Engine::Bitmap(const FontContextRequest& request, int code) const {
    return GlyphInNewContext(*this, request, code, (*this)->KFEGetGlyphBitmap);
}

void ExpectDrawnTextToAgree(const Engine& engine, const FaceRecord& face) {
    const EngineFaceMetrics metrics = engine.Metrics(face.engine_index).value();
    {
        const MemoryDC dc;
        const GdiObject font(CreateFontIndirect(LogFontOf(face, metrics.em, metrics.average_width, 0)));
        // At a height of one em a pixel equals one unit of the metrics, so both can be compared
        // without scaling.
        SelectObject(dc.get(), font.get());
        EXPECT_EQ(GetTextMetrics(dc.get()).ascent, metrics.ascent);
        EXPECT_NEAR(GetTextExtent(dc.get(), "Wa").cx, metrics.widths['W'] + metrics.widths['a'], 2);
    }
    const struct {
        int code;
        int16_t height;
        double stretch;
        int16_t rotation;
    } cases[] = {{'R', 100, 1, 0},  {'j', 17, 1, 0},   {0xC5, 60, 1, 0},
                 {'g', 80, 0.5, 0}, {'R', 90, 1, 900}, {'f', 70, 1.5, 2100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << face.name << ' ' << c.code << ' ' << c.height);
        // The ratio is height to average width, so at a ratio of 2 a height of 80 stretched by 0.5
        // gives a width of 20.
        const auto width = static_cast<int16_t>(std::lround(c.stretch * c.height / face.width_ratio));
        // Rotations are in tenths of a degree: 900 is a quarter turn, or half of pi.
        const double angle = c.rotation * std::numbers::pi / 1800;
        Polygons expected = engine.Outline(face.engine_index, c.code).value();
        for (auto& polygon : expected) {
            for (GlyphPoint& point : polygon) {
                const double x = double{point.x} * width / metrics.average_width;
                // Measures y from the top of the cell, as InkOf does. With an ascent of 800, an em
                // of 1000 and a height of 100, a point at 300 goes to -50.
                const double y = (double{point.y} - metrics.ascent) * c.height / metrics.em;
                point = {static_cast<float>(x * std::cos(angle) - y * std::sin(angle)),
                         static_cast<float>(x * std::sin(angle) + y * std::cos(angle))};
            }
        }
        const std::string bitmap =
            engine.Bitmap({96, 96, width, c.height, c.rotation, face.engine_index}, c.code);
        // The points were turned before their box is taken. Turning the upright box instead would
        // give one that is too large for a slanted glyph.
        ExpectNear(InkOf(bitmap), BoxOf(expected), 1.6);
    }
}

}  // namespace varnholt::test
