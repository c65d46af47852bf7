/*
 * Parses one entry of a typeface list into a file and a face record. The key holds the name and
 * style words, the value the file and letters for family, pitch and character set, each looked up
 * in a small table.
 */
#include "fonts/engines/symbol/face_line.h"

#include "platform/graphics/objects.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"

namespace varnholt::fonts {
namespace {

constexpr size_t kLongestFileName = 63;

struct Word {
    std::string_view text;
    uint16_t bits;
};

// A word that contains another stands before it.
constexpr Word kWeights[] = {{"Thin", 1},     {"ExtraLight", 2}, {"Light", 3}, {"Normal", 4}, {"Medium", 5},
                             {"SemiBold", 6}, {"ExtraBold", 8},  {"Bold", 7},  {"Heavy", 9}};
constexpr Word kEffects[] = {
    {"Italic", kStyleItalic}, {"Underline", kStyleUnderline}, {"StrikeOut", kStyleStrikeOut}};
constexpr Word kFamilies[] = {{"X", 0},         {"R", FF_ROMAN},  {"S", FF_SWISS},
                              {"M", FF_MODERN}, {"C", FF_SCRIPT}, {"D", FF_DECORATIVE}};
constexpr Word kPitches[] = {{"X", 0}, {"F", FIXED_PITCH}, {"V", VARIABLE_PITCH}};
constexpr Word kCharSets[] = {
    {"X", 0}, {"A", kStyleAnsi}, {"S", kStyleSymbol}, {"J", kStyleShiftJis}, {"O", kStyleOem}};

// The bits of the first of the words that occurs in the text.
uint16_t Choose(std::span<const Word> words, std::string_view text, uint16_t otherwise = 0) {
    for (const Word& word : words) {
        if (text.find(word.text) != std::string_view::npos) return word.bits;
    }
    return otherwise;
}

StyleWord StyleOf(std::string_view words) {
    StyleWord style = Choose(kWeights, words, kStyleNormal) | kStyleStroke | kStyleOutlines;
    // Looked up one at a time, since Choose stops at its first match and effects may be combined.
    for (const Word& effect : kEffects) style |= Choose({&effect, 1}, words);
    return style;
}

}  // namespace

std::optional<FaceLine> ParseFaceLine(std::string_view key, std::string_view value) {
    // Without a colon the whole key is the name, and the weight falls back to normal.
    const std::string_view name = key.substr(0, key.find(':'));
    const std::vector<std::string_view> parts = Split(value, ';');
    const std::string_view file_name = parts.empty() ? "" : FileNameOf(parts[0]);
    // A name as long as the field is refused, which leaves room for an ending null.
    if (name.empty() || name.size() >= sizeof FaceRecord::name) return std::nullopt;
    if (file_name.empty() || file_name.size() > kLongestFileName) return std::nullopt;

    const auto part = [&](size_t index, std::span<const Word> letters, uint16_t if_absent) {
        // Only a missing part gets the default; an unknown letter gives 0. The value "a.fnt"
        // yields FF_SWISS, "a.fnt;Q" no family.
        return index < parts.size() ? Choose(letters, parts[index]) : if_absent;
    };
    FaceLine line{.file = std::string(parts[0])};
    SetField(line.record.name, name);
    // Only the text after the name is searched, so a "Bold" within the name does not set the
    // weight.
    line.record.style = StyleOf(key.substr(name.size())) | part(3, kCharSets, kStyleAnsi);
    line.record.pitch_and_family = part(1, kFamilies, FF_SWISS) | part(2, kPitches, VARIABLE_PITCH);
    line.record.width_ratio = 1;
    return line;
}

}  // namespace varnholt::fonts
