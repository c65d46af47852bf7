/*
 * Plays the host for a graphics reader and checks the stream of records it sends. Records reach
 * Send, which checks their order, then reads their contents through to the last byte, then checks
 * line and fill attributes. A broken rule aborts the process, which no catch can hide, while the
 * orderly ends of an import are exceptions that FuzzReader swallows. Order and step count live in
 * the sink, so one sink serves one reading.
 */
#include "fuzz/graphicsimport/checking_sink.h"

#include <cstdlib>
#include <numeric>
#include <string>

#include "platform/graphics/dib.h"

namespace varnholt::graphicsimport {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

class CheckingSink : public DrawingSink {
  public:
    void Progress() override {
        constexpr int kPatience = 20'000;
        // Send calls this too, so records and a reader's own progress calls share one budget. The
        // 20,001st step throws, which ends a reading that would otherwise run on.
        if (++steps_ > kPatience) throw ImportStopped(IMPR_CANCELLED);
    }

  private:
    void Send(DrawingRecord& record) override {
        // DR_BEGIN must come exactly when nothing has begun: a first record of another type fails,
        // and so does a second DR_BEGIN. After DR_END any record fails. A reading that stops
        // without DR_END is accepted, since errors may cut it short.
        Require((record.type == DR_BEGIN) != begun_ && !ended_);
        begun_ = true;
        ended_ = record.type == DR_END;
        CheckBody(record);
        // Text records are left out before the cast to ObjectRecord. For other types the flags
        // tell whether there are attributes to look at.
        if (record.type != DR_TEXT && record.flags & (DRF_LINEATTR | DRF_FILL))
            CheckAttributes(static_cast<const ObjectRecord&>(record));
        Progress();
    }

    void CheckBody(const DrawingRecord& record) {
        if (record.type == DR_POLYLINE) {
            const auto& line = static_cast<const PolylineRecord&>(record);
            Touch(line.vertices, line.vertex_count * sizeof(DrawingPoint));
        } else if (record.type == DR_POLYGON) {
            const auto& area = static_cast<const PolygonRecord&>(record);
            const std::span<const uint32_t> sizes(area.ring_sizes, area.ring_count);
            // The sum starts from a size_t, so it is not kept in the 32 bits of a ring size. Rings
            // of 4 and 3 points make 7 points to read.
            Touch(area.vertices,
                  std::accumulate(sizes.begin(), sizes.end(), size_t{0}) * sizeof(DrawingPoint));
        } else if (record.type == DR_TEXT) {
            copy_ = static_cast<const TextRecord&>(record).text;
        } else if (record.type == DR_BITMAP) {
            TouchBitmap(static_cast<const BitmapRecord&>(record).bitmap);
        }
    }

    void CheckAttributes(const ObjectRecord& record) {
        Require(record.line.dash_count >= 0 && record.line.dash_count <= LineAttributes::kMostDashes);
        Require(record.fill.style <= FillStyle::kPattern);
        if (record.fill.style == FillStyle::kPattern) TouchBitmap(record.fill.pattern);
    }

    void TouchBitmap(const char* packed) {
        // The header alone is read first, because the length of the rest follows from it.
        const auto sizes =
            SizesOfDib(ByteReader({packed, sizeof(BITMAPINFOHEADER)}).Read<BITMAPINFOHEADER>());
        Require(sizes.has_value());
        Touch(packed, sizes->info + sizes->bits);
    }

    void Touch(const void* bytes, size_t size) {
        // Copying makes a memory checker see each promised byte. With no bytes promised, the
        // pointer is not used at all.
        if (size != 0) copy_.assign(static_cast<const char*>(bytes), size);
    }

    int steps_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    std::string copy_;
};

}  // namespace

// Source and sink are made anew for each call, so a target can read the same input several times
// with no state carried over. Exceptions of other types pass through and end the run.
void FuzzReader(std::string_view input, const std::function<void(Source&, DrawingSink&)>& read) {
    Source source(input);
    CheckingSink sink;
    // NOLINTBEGIN(bugprone-empty-catch): each is an orderly end.
    try {
        read(source, sink);
    } catch (const ImportError&) {
    } catch (const ImportStopped&) {
    } catch (const TruncatedInput&) {
    }
    // NOLINTEND(bugprone-empty-catch)
}

}  // namespace varnholt::graphicsimport
