/*
 * Ties numeric ids to the library's texts in two constant tables and builds the Reporter for a
 * host's callback. The fixed texts are listed by hand, while the keyword table is computed at
 * compile time from kKeywords. ReporterFor names neither the module nor the help file itself, but
 * asks LoadModuleString for them by id.
 */
#include "mathtext/messages.h"

#include <array>

#include "mathtext/core/markup.h"

namespace varnholt::mathtext {
namespace {

constexpr StringResource kMessageStrings[] = {
    {kLongName, "KT Math Text"},
    {kShortName, "KTMATH"},
    {kHelpFile, "KTMATH.HLP"},
    {kErrorText, "*** Math Text Error ***"},
    {kSpecialCharacterSet, kSpecialCharacters},
    {kGroupOpener, "{"},
    {kGroupCloser, "}"},
    {kInstructionStart, "\\"},
    {kInstructionEnd, " "},
    {kParameterQuote, "\""},
    {kIgnoredCharacter, "\r"},
    {kLineSeparator, "\n"},
    {kTabCharacter, "\t"},
    {kInvalidContext, "Invalid Math Text context handle"},
    {kOutOfMemory, "Out of global memory"},
    {kMissingContextTable, "Missing Math Text context table"},
    {kContextLeftOpen, "Math Text context not properly closed"},
    {kUnpairedBraces, "Unpaired braces \"{...}\" in Math Text"},
    {kUnknownInstruction, "Unrecognized Math Text instruction"},
    {kBadTerminator, "Invalid Math Text instruction terminator"},
    {kNumberOutOfRange, "Math Text instruction's numeric value too big or small"},
    {kUnquotedParameter, "Math Text instruction's parameter must be enclosed in quotes"},
};

constexpr auto kKeywordStrings = [] {
    std::array<StringResource, std::size(kKeywords)> strings{};
    // The id is the position in kKeywords plus kFirstKeyword, so the first word gets 1110 and the
    // sixth 1115. Moving a word renumbers it. The cast is needed because braces refuse to narrow
    // size_t.
    for (size_t i = 0; i < strings.size(); ++i)
        strings[i] = {static_cast<uint16_t>(kFirstKeyword + i), kKeywords[i].word};
    return strings;
}();

}  // namespace

StringTable MessageStrings() { return kMessageStrings; }

StringTable KeywordStrings() { return kKeywordStrings; }

Reporter ReporterFor(MessageCallback callback) {
    return {.callback = callback,
            .library = LibraryInstance(),
            .module_name = LoadModuleString(kShortName, ""),
            .help_file = LoadModuleString(kHelpFile)};
}

}  // namespace varnholt::mathtext
