#include "fonts/typeface/face_match.h"

#include <cstdlib>

#include "platform/kernel/text.h"

namespace varnholt::fonts {
namespace {

constexpr int kCharSetScore = 400;
constexpr int kNameScore = 300;
constexpr int kPitchScore = 300;
constexpr int kFamilyScore = 300;
constexpr int kWeightScore = 100;
constexpr int kLossPerWeightClass = 10;
constexpr int kItalicScore = 100;
constexpr int kRenderingScore = 5;
constexpr int kPerfectScore = 1510;

// A request that leaves a field at 0 takes any value there.
bool Satisfies(uint16_t offered, uint16_t wanted, uint16_t field) {
    return (wanted & field) == 0 || (wanted & field) == (offered & field);
}

int Score(const FaceRecord& face, const FaceRecord& request) {
    const auto agree_in = [&](StyleWord bit) { return ((face.style ^ request.style) & bit) == 0; };
    const std::string_view name = FieldText(request.name);
    int score = kWeightScore;
    if (const int weight = request.style & kStyleWeight; weight != 0)
        score -= kLossPerWeightClass * std::abs((face.style & kStyleWeight) - weight);
    if (Satisfies(face.style, request.style, kStyleCharSet)) score += kCharSetScore;
    if (name.empty() || name == FieldText(face.name)) score += kNameScore;
    if (Satisfies(face.pitch_and_family, request.pitch_and_family, kPitchBits)) score += kPitchScore;
    if (Satisfies(face.pitch_and_family, request.pitch_and_family, kFamilyBits)) score += kFamilyScore;
    if (agree_in(kStyleItalic)) score += kItalicScore;
    if (agree_in(kStyleBitmaps)) score += kRenderingScore;
    if (agree_in(kStyleOutlines)) score += kRenderingScore;
    return score;
}

}  // namespace

int MatchFace(std::span<const FaceRecord> faces, const FaceRecord& request) {
    int best = -1;
    int best_score = std::numeric_limits<int>::min();
    for (int i = 0; i < std::ssize(faces) && best_score < kPerfectScore; ++i) {
        if (const int score = Score(faces[i], request); score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

}  // namespace varnholt::fonts
