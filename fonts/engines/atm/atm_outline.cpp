/*
 * Collects the path that the type manager traces through four C callbacks and turns it into filled
 * polygons. The callbacks share one PathCollector, passed as their data pointer, whose guard
 * carries exceptions past the foreign code to TraceOutline.
 */
#include "fonts/engines/atm/atm_outline.h"

#include "fonts/engines/atm/messages.h"
#include "fonts/engines/flattening.h"
#include "fonts/engines/glyph_block.h"

namespace varnholt::fonts {
namespace {

// Each curve becomes eight lines.
constexpr int kFlatteningDepth = 3;
// Keeps the points of all polygons together within 65,000 bytes.
constexpr size_t kMostPoints = 65000 / sizeof(GlyphPoint);

class PathCollector {
  public:
    void MoveTo(POINTFX start) {
        // Counts contours as they begin, so one that is never closed counts too.
        if (++polygons_begun_ > kMostPolygons)
            throw EngineMessage{.site = "atmotl", .id = kTooManyPolygons, .flags = MSG_WARNING};
        // Starting anew drops a contour that was not closed.
        open_ = {start};
    }

    void Extend(std::initializer_list<POINTFX> piece) {
        if (open_.empty()) return;
        Flatten(open_, piece, kFlatteningDepth);
        // The open contour is added to the closed ones, so the limit applies to the glyph as a
        // whole.
        if (closed_points_ + open_.size() > kMostPoints)
            throw EngineMessage{.site = "atmotl", .id = kTooComplex, .flags = MSG_WARNING};
    }

    void Close() {
        if (open_.empty()) return;
        // Draws the line back to the start.
        Extend({open_.front()});
        GlyphPolygon& polygon = closed_.emplace_back();
        // Leaves no contour open, so further lines are ignored until the next MoveTo.
        for (const POINTFX point : std::exchange(open_, {})) {
            const GlyphPoint y_down = GlyphPointOf(point);
            polygon.push_back({y_down.x, 0 - y_down.y});
        }
        closed_points_ += polygon.size();
    }

    const std::vector<GlyphPolygon>& polygons() const { return closed_; }

    CallbackGuard guard;

  private:
    std::vector<POINTFX> open_;
    std::vector<GlyphPolygon> closed_;
    size_t closed_points_ = 0;
    size_t polygons_begun_ = 0;
};

template <typename Step>
BOOL Collect(void* data, Step step) {
    auto& path = *static_cast<PathCollector*>(data);
    return path.guard.Run([&] { step(path); });
}

}  // namespace

extern "C" BOOL KFATMPROCMOVETO(const POINTFX* point, void* data) {
    return Collect(data, [&](PathCollector& path) { path.MoveTo(*point); });
}

extern "C" BOOL KFATMPROCLINETO(const POINTFX* end, void* data) {
    return Collect(data, [&](PathCollector& path) { path.Extend({*end}); });
}

extern "C" BOOL KFATMPROCCURVETO(const POINTFX* first, const POINTFX* second, const POINTFX* end,
                                 void* data) {
    return Collect(data, [&](PathCollector& path) { path.Extend({*first, *second, *end}); });
}

extern "C" BOOL KFATMPROCCLOSEPATH(void* data) {
    return Collect(data, [](PathCollector& path) { path.Close(); });
}

std::optional<std::string> TraceOutline(const AtmClient& atm, HDC dc, uint8_t code) {
    static constexpr ATMPathProcs kProcs = {KFATMPROCMOVETO, KFATMPROCLINETO, KFATMPROCCURVETO,
                                            KFATMPROCCLOSEPATH};
    PathCollector path;
    const bool is_traced = atm.GetOutline(dc, code, kProcs, &path);
    // Must precede the check of the result: a callback's warning would otherwise be lost as a
    // plain failure.
    path.guard.Rethrow();
    if (!is_traced) return std::nullopt;
    return FilledOutline(path.polygons());
}

}  // namespace varnholt::fonts
