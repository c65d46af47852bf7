/*
 * Reads a plot one command at a time from either of two forms. The constructor looks for the
 * signature once, and each Read then takes the binary or the text path. Both paths find the verb
 * in their own way and hand an argument reader to ReadArguments, which relies on the two readers
 * having the same five methods. Malformed data ends in KTI_BAD_FORMAT, with the line number in the
 * text form.
 */
#include "graphicsimport/plot/plot_commands.h"

#include "graphicsimport/line_tokens.h"
#include "runtime/import/import_error.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::plot {
namespace {

constexpr std::string_view kSignature = "102758";
// Counts the signature too, which the constructor has looked at but not consumed.
constexpr size_t kBinaryHeaderSize = 256;
constexpr size_t kLineBufferSize = 255;
constexpr size_t kShortestLine = 3;

// By opcode, from 1.
constexpr Verb kBinaryVerbs[] = {Verb::kDrawTo, Verb::kMoveTo,          Verb::kTranslate, Verb::kSymbol,
                                 Verb::kScale,  Verb::kSelectSymbolSet, Verb::kSelectPen, Verb::kIgnored};

// The name is two letters and the terminating null.
struct TextVerb {
    char name[3];
    Verb verb;
};

constexpr TextVerb kTextVerbs[] = {
    {"PA", Verb::kDrawTo}, {"MA", Verb::kMoveTo},    {"PR", Verb::kDrawBy},          {"MR", Verb::kMoveBy},
    {"PS", Verb::kSymbol}, {"SP", Verb::kSelectPen}, {"SS", Verb::kSelectSymbolSet}, {"PI", Verb::kPivot},
    {"RO", Verb::kRotate}, {"SC", Verb::kScale},     {"TR", Verb::kTranslate},       {"FL", Verb::kIgnored},
};

// What stands between the first quote and its partner, with a doubled quote taken once.
std::string UnquoteText(std::string_view text) {
    // For example, 'It''s' gives It's. Text without a quote gives an empty string, and a missing
    // partner lets the text run to the end.
    std::string unquoted;
    const size_t opening = text.find_first_of("'\"");
    if (opening == std::string_view::npos) return unquoted;
    const char quote = text[opening];
    for (size_t i = opening + 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            // Steps to the character after the quote: a second quote is kept as one character,
            // anything else ends the text.
            ++i;
            if (i == text.size() || text[i] != quote) break;
        }
        unquoted += text[i];
    }
    return unquoted;
}

class BinaryArguments {
  public:
    explicit BinaryArguments(Source& source) : source_(source) {}

    double Real() { return source_.Read<float>(); }
    int32_t Integer() { return source_.Read<uint8_t>(); }
    // A length byte and then that many bytes, at most 255. The view refers to the source's own
    // bytes until the command copies it.
    std::string_view Name() { return source_.ReadBytes(source_.Read<uint8_t>()); }
    std::string_view Text() { return Name(); }

  private:
    Source& source_;
};

class TextArguments {
  public:
    TextArguments(std::string_view line, int64_t number) : tokens_(line), number_(number) {}

    Verb ReadVerb() {
        const std::string_view word = Token();
        for (const auto& [name, verb] : kTextVerbs) {
            // Only the first two letters count, in either case, so "pa" and "PAX" both mean PA.
            if (word.size() >= 2 && ToUpper(word[0]) == name[0] && ToUpper(word[1]) == name[1]) return verb;
        }
        throw ImportError("pltio", KTI_BAD_FORMAT, number_);
    }

    double Real() { return TextToDouble(Token()); }
    int32_t Integer() { return TextToLong(Token()); }
    std::string Name() { return UnquoteText(Token()); }
    // Takes the rest of the line, not one token, so that a symbol's text may contain separators.
    std::string Text() { return UnquoteText(Required(tokens_.Rest())); }

  private:
    std::string_view Token() { return Required(tokens_.Next()); }

    // An empty token means that the line ended before its arguments did.
    std::string_view Required(std::string_view argument) const {
        if (argument.empty()) throw ImportError("pltio", KTI_BAD_FORMAT, number_);
        return argument;
    }

    LineTokens tokens_;
    int64_t number_;
};

// A verb takes the same arguments in both forms.
template <typename Arguments>
void ReadArguments(Arguments& arguments, Command& command) {
    // Fields that the verb does not take keep whatever the command held before.
    switch (command.verb) {
        case Verb::kSymbol:
            // The braces guarantee that x is read before y. Arguments in parentheses could be
            // evaluated in either order.
            command.point = {arguments.Real(), arguments.Real()};
            command.size = arguments.Real();
            command.angle = arguments.Real();
            command.text = arguments.Text();
            break;
        case Verb::kSelectSymbolSet: command.text = arguments.Name(); break;
        case Verb::kSelectPen: command.pen = arguments.Integer(); break;
        case Verb::kRotate: command.angle = arguments.Real(); break;
        // The value is dropped but must be read, or the next binary record would start at the
        // wrong byte.
        case Verb::kIgnored: arguments.Integer(); break;
        default: command.point = {arguments.Real(), arguments.Real()};
    }
}

}  // namespace

bool CanOpenPlotSource(const Source& source) { return source.Holds(kSignature.size()); }

CommandReader::CommandReader(Source& source)
    : source_(source), binary_(source.Rest().starts_with(kSignature)) {
    if (!CanOpenPlotSource(source)) throw ImportError("pltimp", KTI_CANNOT_OPEN);
    if (binary_) SourceRead(source, kBinaryHeaderSize);
}

bool CommandReader::ReadBinaryPlotRecord(Command& command) {
    // The data may end only between records. An end inside one raises TruncatedInput, which
    // becomes the format error below.
    if (source_.AtEnd()) return false;
    const auto opcode = source_.Read<uint8_t>();
    // Opcodes 1 to 8 are valid, and opcode 1 is entry 0, kDrawTo.
    if (opcode == 0 || opcode > std::size(kBinaryVerbs)) throw ImportError("pltio", KTI_BAD_FORMAT);
    command.verb = kBinaryVerbs[opcode - 1];
    try {
        BinaryArguments arguments(source_);
        ReadArguments(arguments, command);
    } catch (const TruncatedInput&) {
        throw ImportError("pltio", KTI_BAD_FORMAT);
    }
    return true;
}

bool CommandReader::ReadTextPlotRecord(Command& command) {
    const std::string_view line = SourceGets(source_, kLineBufferSize);
    // A line of fewer than three characters ends the plot just as Ctrl-Z does, even if more lines
    // follow. The size is tested first because front() needs a line that is not empty.
    if (line.size() < kShortestLine || line.front() == kCtrlZ) return false;
    // Counted before parsing, so that an error in the first line reports 1.
    TextArguments arguments(line, ++line_);
    command.verb = arguments.ReadVerb();
    ReadArguments(arguments, command);
    return true;
}

}  // namespace varnholt::graphicsimport::plot
