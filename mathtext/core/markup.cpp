/*
 * Reads a text once from front to back and turns it into lines of steps. Ordinary characters
 * gather in run_, which becomes a step of its own as soon as another step or the end of the line
 * comes. A fault is thrown from wherever it is found and ends the parse, and ParseMarkup hands it
 * back as a value with the position reached, from which DescribeFault cuts its excerpt.
 */
#include "mathtext/core/markup.h"

#include <optional>
#include <utility>

#include "platform/kernel/text.h"
#include "runtime/format_text.h"

namespace varnholt::mathtext {
namespace {

constexpr size_t kLongestWord = 20;
constexpr size_t kLongestFaceName = sizeof(FaceRecord::name) - 1;
constexpr size_t kLongestExcerpt = 40;

struct Range {
    uint32_t least;
    uint32_t most;
};

// The numbers that an instruction takes, if any.
std::optional<Range> RangeOf(Action action) {
    switch (action) {
        case Action::kSize:
        case Action::kUp:
        case Action::kDown: return Range{0, UINT16_MAX};
        case Action::kRed:
        case Action::kGreen:
        case Action::kBlue:
        case Action::kCharacter: return Range{0, UINT8_MAX};
        case Action::kSavePosition:
        case Action::kRestorePosition: return Range{1, kSavedPositions};
        default: return std::nullopt;
    }
}

class Parser {
  public:
    Parser(std::string_view text, const LocalTime& now) : text_(text), now_(now) {}

    // Throws a MarkupFault.
    Lines Parse() {
        // An empty text gives one empty line, and a text that ends in a line feed gives an empty
        // last one. Peek answers NUL at the end, so a NUL within the text ends it too.
        do {
            lines_.emplace_back();
            while (Peek() != '\0' && Peek() != '\n') ReadItem();
            // Groups must close on the line that opened them, as each line is set by a LineSetter
            // of its own.
            if (depth_ > 0) Fail(kUnpairedBraces);
            EndRun();
        } while (Accept('\n'));
        return std::move(lines_);
    }

  private:
    [[noreturn]] void Fail(FaultKind kind) const { throw MarkupFault{kind, position_}; }

    char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    char Take() { return text_[position_++]; }

    bool Accept(char expected) {
        if (Peek() != expected) return false;
        ++position_;
        return true;
    }

    void EndRun() {
        if (!run_.empty()) lines_.back().push_back({Action::kRun, 0, std::exchange(run_, {})});
    }

    void Add(Step step) {
        EndRun();
        lines_.back().push_back(std::move(step));
    }

    void ReadItem() {
        if (Peek() == '}' && depth_ == 0) Fail(kUnpairedBraces);
        switch (const char character = Take()) {
            case '{':
                if (++depth_ > kMaxGroupDepth) Fail(kUnpairedBraces);
                return Add({Action::kOpenGroup});
            case '}': --depth_; return Add({Action::kCloseGroup});
            case '\t': return Add({Action::kTab});
            // Dropped without ending the run, so CR LF breaks a line just as LF does.
            case '\r': return;
            case '\\': return ReadAfterBackslash();
            default: run_ += character;
        }
    }

    void ReadAfterBackslash() {
        if (Peek() == '{' || Peek() == '}' || Peek() == '\\') return run_.push_back(Take());
        Step step = ReadInstruction();
        // Date and time assign to run_, so the text gathered so far must be stored first.
        EndRun();
        switch (step.action) {
            case Action::kCharacter:
                // Runs are handed on as C strings, which a NUL would cut short.
                if (step.value != 0) run_ += static_cast<char>(step.value);
                break;
            case Action::kDate:
                run_ = FormatText("%02d/%02d/%02d", now_.month, now_.day, now_.year % 100);
                break;
            case Action::kTime:
                run_ = FormatText("%02d:%02d:%02d", now_.hour, now_.minute, now_.second);
                break;
            default: Add(std::move(step));
        }
    }

    Step ReadInstruction() {
        const Keyword& keyword = ReadKeyword();
        Step step{keyword.action, keyword.value};
        if (const std::optional<Range> range = RangeOf(step.action)) step.value = ReadNumber(*range);
        if (step.action == Action::kFace) step.text = ReadQuoted().substr(0, kLongestFaceName);
        // The space is required and taken, so "\b x" draws just the x.
        if (!Accept(' ')) Fail(kBadTerminator);
        return step;
    }

    const Keyword& ReadKeyword() {
        const size_t start = position_;
        while (IsLetter(Peek()) && position_ - start < kLongestWord) ++position_;
        const std::string_view word = text_.substr(start, position_ - start);
        // The whole word must match: "\bold " is unknown, not bold followed by text.
        for (const Keyword& keyword : kKeywords) {
            if (EqualsIgnoreCase(word, keyword.word)) return keyword;
        }
        Fail(kUnknownInstruction);
    }

    uint32_t ReadNumber(Range range) {
        // Stops growing at one above the range, so long numbers cannot wrap: with a most of 255,
        // 999 goes 9, 99, 256. No digits at all count as 0, which only the saved positions refuse.
        uint32_t value = 0;
        while (IsDigit(Peek())) value = std::min<uint32_t>(value * 10 + (Take() - '0'), range.most + 1);
        if (value < range.least || value > range.most) Fail(kNumberOutOfRange);
        return value;
    }

    std::string_view ReadQuoted() {
        if (!Accept('"')) Fail(kUnquotedParameter);
        const size_t start = position_;
        while (Peek() != '\0' && Peek() != '"') ++position_;
        const std::string_view value = text_.substr(start, position_ - start);
        if (!Accept('"')) Fail(kUnquotedParameter);
        return value;
    }

    std::string_view text_;
    LocalTime now_;
    size_t position_ = 0;
    int depth_ = 0;
    std::string run_;
    Lines lines_;
};

}  // namespace

// Only markup faults are turned into a value; running out of memory passes through to the caller.
std::variant<Lines, MarkupFault> ParseMarkup(std::string_view text, const LocalTime& now) {
    try {
        return Parser(text, now).Parse();
    } catch (const MarkupFault& fault) {
        return fault;
    }
}

std::string DescribeFault(std::string_view message, std::string_view text, size_t position) {
    // At position 60 the excerpt is 20 to 60 behind dots, at 10 it is the first 10 characters
    // without them.
    const size_t length = std::min(position, kLongestExcerpt);
    return FormatText("%s\r\n\r\n%s%s<---\r\n", message, position > length ? "..." : "",
                      text.substr(position - length, length));
}

}  // namespace varnholt::mathtext
