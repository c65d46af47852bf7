/*
 * Turns boundary-line text into points, polylines and polygons. Reader takes one object at a time,
 * a header line and then as many point lines as the header counts, and ImportBln chooses the kind
 * of record from the points that came. TestBlnFile runs the same reader over the first object
 * only. One Object serves for the whole import, so its contents last only until the next read.
 */
#include "graphicsimport/bln/bln_reader.h"

#include "graphicsimport/line_tokens.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::bln {
namespace {

constexpr size_t kCheckedCharacters = 6;
constexpr size_t kLongestLine = 209;  // The rest of a longer line is passed over.
constexpr uint16_t kDefaultBlanking = 1;

struct Object {
    uint16_t blanking = kDefaultBlanking;
    std::string_view name;
    std::vector<DrawingPoint> points;

    // The first and last points must be exactly equal: A, B, C, A is an area, but A, B, C is a
    // line.
    bool IsArea() const { return points.size() >= 3 && points.front() == points.back(); }
};

class Reader {
  public:
    explicit Reader(Source& source) : source_(source) {}

    // False at the end of the data.
    bool ReadBlnObject(Object& object) {
        // A count of zero or less reads no points and ends the import, whatever follows it.
        const int32_t count = ReadBlnHeader(object);
        object.points.clear();
        for (int32_t i = 0; i < count; ++i) object.points.push_back(ReadPoint());
        return count > 0;
    }

  private:
    LineTokens ReadLine() {
        // Counted before the line is read, so `line_` is the number, from 1, of the line being
        // returned. ReadPoint puts it in its error.
        ++line_;
        return LineTokens(SourceGets(source_).substr(0, kLongestLine));
    }

    // Answers the count of points.
    int32_t ReadBlnHeader(Object& object) {
        LineTokens tokens = ReadLine();
        const int32_t count = TextToLong(tokens.Next());
        const std::string_view flag = tokens.Next();
        // Only a missing flag gets the default; a flag of 0 stays 0.
        object.blanking = flag.empty() ? kDefaultBlanking : TextToInt(flag);
        // The name is a view that is used after `tokens` is gone and the object's points have been
        // read, so it has to refer to text that outlives both.
        object.name = tokens.Next().substr(0, kLongestBoundaryId);
        return count;
    }

    DrawingPoint ReadPoint() {
        LineTokens tokens = ReadLine();
        const std::string_view x = tokens.Next();
        const std::string_view y = tokens.Next();
        // A line with fewer than two tokens stops the import, as the header promised a point here.
        // Tokens after the second are not looked at.
        if (y.empty()) throw ImportError("blnio", KTI_BAD_FORMAT, line_);
        return {TextToDouble(x), TextToDouble(y)};
    }

    Source& source_;
    int64_t line_ = 0;
};

}  // namespace

bool TestBlnFile(Source& source) {
    const std::string_view start = source.RestOfText().substr(0, kCheckedCharacters);
    if (start.size() < kCheckedCharacters || !std::ranges::all_of(start, IsLineCharacter)) return false;
    Object object;
    // This reads on through the source and does not put it back to where it was.
    return Reader(source).ReadBlnObject(object);
}

void ImportBln(Source& source, const BoundaryOptions& options, DrawingSink& sink) {
    Reader reader(source);
    sink.Begin({.projection = options.projection()});
    for (Object object; reader.ReadBlnObject(object);) {
        // `blanking` points into `object`, so these traits must not be kept beyond the next read.
        const Traits traits{.primary_id = object.name, .blanking = &object.blanking};
        if (object.points.size() == 1) {
            sink.Point(object.points.front(), traits);
        } else if (object.IsArea() && !options.areas_to_curves) {
            sink.Polygon(object.points, traits);
        } else {
            sink.Polyline(object.points, traits);
        }
    }
    sink.End();
}

}  // namespace varnholt::graphicsimport::bln
