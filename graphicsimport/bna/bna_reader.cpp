#include "graphicsimport/bna/bna_reader.h"

#include "graphicsimport/bna/bna_tokens.h"
#include "graphicsimport/boundary/area_sender.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::bna {
namespace {

constexpr size_t kCheckedCharacters = 7;
constexpr int32_t kSmallestArea = 3;

struct Object {
    std::string ids[2];
    int32_t count = 0;  // Negative for what is no area, however many points it has.
    std::vector<DrawingPoint> points;
};

enum class Found { kObject, kEnd, kFault };

// 0 unless the token is a whole number.
int32_t CountOf(std::string_view token) {
    const double count = TextToDouble(token);
    return CheckNumberSyntax(token) && count == std::trunc(count) ? TruncateTo<int32_t>(count) : 0;
}

// The count is the line's last token, or else its third.
Found ReadBnaHeader(Tokens& tokens, Object& object) {
    auto token = tokens.ReadBnaToken();
    if (!token) return Found::kEnd;
    for (std::string& id : object.ids) {
        id.clear();
        if (!token || tokens.ended_line()) continue;
        id = token->substr(0, kLongestBoundaryId);
        token = tokens.ReadBnaToken();
    }
    object.count = token ? CountOf(*token) : 0;
    return object.count == 0 ? Found::kFault : Found::kObject;
}

Found ReadBnaObject(Tokens& tokens, Object& object) {
    if (const Found found = ReadBnaHeader(tokens, object); found != Found::kObject) return found;
    object.points.clear();
    for (int64_t left = std::abs(int64_t{object.count}); left > 0; --left) {
        const double x = TextToDouble(tokens.ReadBnaToken().value_or(""));
        const auto y = tokens.ReadBnaToken();
        if (!y) return Found::kFault;
        object.points.push_back({x, TextToDouble(*y)});
    }
    return Found::kObject;
}

}  // namespace

bool TestBnaFile(Source& source) {
    const std::string_view start = source.RestOfText().substr(0, kCheckedCharacters);
    const auto is_text = [](char c) { return IsLineCharacter(c) || c == kCtrlZ; };
    if (start.size() < kCheckedCharacters || !std::ranges::all_of(start, is_text)) return false;
    Tokens tokens(source);
    Object object;
    return ReadBnaObject(tokens, object) == Found::kObject;
}

void ImportBna(Source& source, const BoundaryOptions& options, DrawingSink& sink,
               const BadAreaHandler& on_bad_area) {
    Tokens tokens(source);
    AreaSender areas(sink, options.areas_to_curves);
    Object object;
    sink.Begin({.projection = options.projection()});
    for (Found found; (found = ReadBnaObject(tokens, object)) != Found::kEnd;) {
        // An object that the end of the source cuts short is left out, as the end of the file. One whose last
        // coordinate has no line end after it is whole.
        if (found == Found::kFault && tokens.AtEnd()) break;
        if (found == Found::kFault) throw ImportError("bnaimp", KTI_BAD_FORMAT);
        const Traits traits{.primary_id = object.ids[0], .secondary_id = object.ids[1]};
        if (object.points.size() == 1) {
            sink.Point(object.points.front(), traits);
        } else if (object.count < kSmallestArea) {
            sink.Polyline(object.points, traits);
        } else if (const auto fault = areas.Send(object.points, RingRules::kStrict, traits)) {
            on_bad_area({*fault, object.ids[0], tokens.line()});
            sink.Progress();
        }
    }
    sink.End();
}

}  // namespace varnholt::graphicsimport::bna
