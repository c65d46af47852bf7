// A font engine under test, and its glyphs taken apart.
#pragma once

#include <functional>

#include <gmock/gmock.h>

#include "tests/support/test_host.h"
#include "varnholt/fonts.h"

namespace varnholt::test {

using Ids = std::vector<uint16_t>;
using Polygons = std::vector<std::vector<GlyphPoint>>;

struct Box {
    double left;
    double bottom;
    double right;
    double top;
};

Box BoxOf(const Polygons& polygons);
void ExpectNear(const Box& actual, const Box& expected, double tolerance);

// Asks for the size and then for the bytes, as a caller does. Empty after a failure.
std::string GlyphFrom(const std::function<GlyphAnswer(void* buffer)>& request);

// The box of a GlyphBitmap's set pixels, y up from the top left corner of the character's cell.
Box InkOf(std::string_view bitmap);

// Runs `action` with each of its allocations failing in turn, and at last with none. It is told whether its
// allocation did fail by a call of the function that it is given.
void WithEachAllocationFailing(const std::function<void(const std::function<bool()>& has_failed)>& action);

// The path of a face's file on this machine.
std::string FontFileNamed(std::string_view name);

class Engine : public LoadedPlugin<KfeEntryTable> {
  public:
    Engine(const TestHost& host, std::string_view library);
    ~Engine();

    std::vector<FaceRecord> Faces() const;

    // The first face of that name, weight and slant.
    FaceRecord Find(std::string_view name, StyleWord style = kStyleNormal) const;

    std::optional<EngineFaceMetrics> Metrics(int face) const;
    std::optional<CharMetrics> Character(int face, int code) const;

    // Each in a font context of its own.
    std::optional<Polygons> Outline(int face, int code) const;
    std::string Bitmap(const FontContextRequest& request, int code) const;
};

// The text of a device context, and so the glyph bitmaps, must fit the metrics and outlines.
void ExpectDrawnTextToAgree(const Engine& engine, const FaceRecord& face);

}  // namespace varnholt::test
