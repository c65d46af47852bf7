/*
 * Reads the text of a package list into sections of lines, and finds them again by name. Parsing
 * is all or nothing: a single bad line rejects the whole text. Lookups hand out pointers into the
 * InfFile, so they last only as long as its contents do.
 */
#include "platform/toolkit/inf_file.h"

#include "platform/kernel/text.h"

namespace platform::toolkit {
namespace {

// Separators of both kinds and the drive colon are refused, so joining the name to a directory
// adds one component and cannot climb out of it.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, [](unsigned char c) {
        return c < ' ' || c == '/' || c == '\\' || c == ':';
    });
}

std::optional<InfLine> ParseLine(std::string_view text) {
    InfLine line;
    if (text.starts_with('"')) {
        const size_t quote = text.find('"', 1);
        if (quote == std::string_view::npos) return std::nullopt;
        line.key = text.substr(1, quote - 1);
        text = TrimLeft(text.substr(quote + 1));
        // A quoted key must be followed by an equals sign, with blanks allowed between them.
        if (!text.starts_with('=')) return std::nullopt;
        text.remove_prefix(1);
    }
    for (const std::string_view field : Split(text, ',')) line.fields.emplace_back(Trim(field));
    if (!IsPlainFileName(line.Field(kFileNameField))) return std::nullopt;
    return line;
}

}  // namespace

std::optional<InfFile> InfFile::Parse(std::string_view text) {
    InfFile file;
    // Stays valid while further sections are added, because a map does not move its elements.
    std::vector<InfLine>* section = nullptr;
    for (const std::string_view untrimmed : Split(text, '\n')) {
        const std::string_view row = Trim(untrimmed);
        if (row.empty() || row.starts_with(';')) continue;
        if (row.starts_with('[')) {
            if (!row.ends_with(']')) return std::nullopt;
            // The header alone creates the section, so an empty one is found too. A header that
            // comes again continues the earlier section.
            section = &file.sections_[ToUpper(row.substr(1, row.size() - 2))];
            continue;
        }
        std::optional<InfLine> line = ParseLine(row);
        // Rejects a line that comes before the first header.
        if (!section || !line) return std::nullopt;
        section->push_back(std::move(*line));
    }
    return file;
}

const std::vector<InfLine>* InfFile::Section(std::string_view name) const {
    const auto found = sections_.find(ToUpper(name));
    return found == sections_.end() ? nullptr : &found->second;
}

const InfLine* InfFile::Line(std::string_view section, std::string_view key) const {
    const std::vector<InfLine>* lines = Section(section);
    if (!lines) return nullptr;
    // The first of several lines with the same key wins. A line without a quoted key has an empty
    // one.
    const auto found =
        std::ranges::find_if(*lines, [&](const InfLine& line) { return EqualsIgnoreCase(line.key, key); });
    return found == lines->end() ? nullptr : &*found;
}

}  // namespace platform::toolkit
