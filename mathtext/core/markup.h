// The math text language. A text is parsed whole before any of it is measured or drawn, so that every pass
// sees the same steps, the same time of day and only braces that pair.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kernel/system.h"
#include "varnholt/fonts.h"

namespace varnholt::mathtext {

// A text without any of these is drawn as it stands.
inline constexpr char kSpecialCharacters[] = "\\{}\r\n\t";

inline constexpr int kMaxGroupDepth = 100;
inline constexpr int kSavedPositions = 20;

enum class Action : uint8_t {
    kRun,
    kOpenGroup,
    kCloseGroup,
    kTab,
    kBold,
    kAddStyle,
    kPlain,
    kSize,
    kFace,
    kColour,
    kRed,
    kGreen,
    kBlue,
    kUp,
    kDown,
    kSavePosition,
    kRestorePosition,

    // These three become part of a run, and are never a step.
    kCharacter,
    kDate,
    kTime,
};

struct Keyword {
    const char* word;
    Action action;
    uint32_t value = 0;  // Of an instruction that takes no number.
};

// In the order of their string ids.
inline constexpr Keyword kKeywords[] = {
    {"b", Action::kBold},
    {"i", Action::kAddStyle, kStyleItalic},
    {"strike", Action::kAddStyle, kStyleStrikeOut},
    {"ul", Action::kAddStyle, kStyleUnderline},
    {"plain", Action::kPlain},
    {"fs", Action::kSize},
    {"rgbr", Action::kRed},
    {"rgbg", Action::kGreen},
    {"rgbb", Action::kBlue},
    {"up", Action::kUp},
    {"dn", Action::kDown},
    {"f", Action::kFace},
    {"a", Action::kCharacter},
    {"date", Action::kDate},
    {"time", Action::kTime},
    {"black", Action::kColour, RGB(0, 0, 0)},
    {"blue", Action::kColour, RGB(0, 0, 255)},
    {"green", Action::kColour, RGB(0, 255, 0)},
    {"cyan", Action::kColour, RGB(0, 255, 255)},
    {"red", Action::kColour, RGB(255, 0, 0)},
    {"magenta", Action::kColour, RGB(255, 0, 255)},
    {"yellow", Action::kColour, RGB(255, 255, 0)},
    {"white", Action::kColour, RGB(255, 255, 255)},
    {"gray", Action::kColour, RGB(127, 127, 127)},
    {"sp", Action::kSavePosition},
    {"rp", Action::kRestorePosition},
};

struct Step {
    Action action;
    uint32_t value = 0;
    std::string text;  // A run, never empty, or a face name.
};

using Line = std::vector<Step>;

// There is at least one.
using Lines = std::vector<Line>;

// The values are the ids of their messages.
enum FaultKind : uint16_t {
    kUnpairedBraces = 11208,
    kUnknownInstruction,
    kBadTerminator,
    kNumberOutOfRange,
    kUnquotedParameter,
};

struct MarkupFault {
    FaultKind kind;
    size_t position;  // How much of the text had been read.
};

inline bool IsPlain(std::string_view text) { return text.find_first_of(kSpecialCharacters) == text.npos; }

std::variant<Lines, MarkupFault> ParseMarkup(std::string_view text, const LocalTime& now);

// The message, and below it the text that led up to the fault.
std::string DescribeFault(std::string_view message, std::string_view text, size_t position);

}  // namespace varnholt::mathtext
