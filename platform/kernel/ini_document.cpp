#include "platform/kernel/ini_document.h"

#include <ranges>

#include "platform/kernel/text.h"

namespace platform {
namespace {

std::string Folded(std::string_view name) { return ToUpper(Trim(name)); }

std::string_view Unquoted(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Quotes what reading would otherwise trim or unquote.
std::string Spelled(std::string_view value) {
    return Unquoted(Trim(value)) == value ? std::string(value) : '"' + std::string(value) + '"';
}

bool HasAnyOf(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
    key = Trim(key);
    return !HasAnyOf(section, "]\r\n") && !key.empty() && !HasAnyOf(key, "=\r\n") &&
           !HasAnyOf(key.substr(0, 1), "[;") && !HasAnyOf(value, "\r\n");
}

}  // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) { Index(); }

void IniDocument::Index() {
    const std::string_view text = text_;
    const auto range_of = [&](std::string_view part) {
        const auto begin = static_cast<size_t>(part.data() - text.data());
        return Range{begin, begin + part.size()};
    };
    Section* section = nullptr;
    for (size_t begin = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0, end = 0;
         begin < text.size(); begin = end) {
        end = std::min(text.find('\n', begin), text.size() - 1) + 1;
        const std::string_view line = Trim(text.substr(begin, end - begin));
        if (line.starts_with('[')) {
            const std::string_view name = Trim(line.substr(1, line.find(']') - 1));
            const auto [place, is_new] = sections_.try_emplace(Folded(name));
            section = &place->second;
            if (!is_new) continue;
            section->end = end;
            section_names_.emplace_back(name);
            continue;
        }
        const size_t equals = line.find('=');
        if (!section || line.starts_with(';') || equals == std::string_view::npos || equals == 0) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        section->first_entry_by_key.try_emplace(Folded(key), section->entries.size());
        section->entries.push_back({{begin, end}, range_of(key), range_of(Trim(line.substr(equals + 1)))});
        section->end = end;
    }
}

std::string_view IniDocument::Slice(Range range) const {
    return std::string_view(text_).substr(range.begin, range.end - range.begin);
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    const auto found = sections_.find(Folded(name));
    return found == sections_.end() ? nullptr : &found->second;
}

const IniDocument::Entry* IniDocument::FindEntry(std::string_view section, std::string_view key) const {
    const Section* place = FindSection(section);
    if (!place) return nullptr;
    const auto found = place->first_entry_by_key.find(Folded(key));
    return found == place->first_entry_by_key.end() ? nullptr : &place->entries[found->second];
}

std::optional<std::string_view> IniDocument::Find(std::string_view section, std::string_view key) const {
    const Entry* entry = FindEntry(section, key);
    if (!entry) return std::nullopt;
    return Unquoted(Slice(entry->value));
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* place = FindSection(section)) {
        for (const Entry& entry : place->entries) keys.emplace_back(Slice(entry.key));
    }
    return keys;
}

std::string IniDocument::WithLinesAt(size_t position, const std::vector<std::string>& lines) const {
    const bool bare_line_feeds = HasAnyOf(text_, "\n") && !HasAnyOf(text_, "\r");
    const std::string_view line_end = bare_line_feeds ? "\n" : "\r\n";
    std::string text = text_.substr(0, position);
    if (!text.empty() && !text.ends_with('\n')) text += line_end;
    for (const std::string& line : lines) text.append(line).append(line_end);
    return text.append(text_, position);
}

// Removes every line of the key, or a later one would take the first one's place.
std::string IniDocument::WithoutKey(std::string_view section, std::string_view key) const {
    std::string text = text_;
    if (const Section* place = FindSection(section)) {
        for (const Entry& entry : std::views::reverse(place->entries)) {
            if (EqualsIgnoreCase(Slice(entry.key), Trim(key)))
                text.erase(entry.line.begin, Slice(entry.line).size());
        }
    }
    return text;
}

std::optional<std::string> IniDocument::Edited(std::string_view section, std::string_view key,
                                               std::optional<std::string_view> value) const {
    if (!value) return WithoutKey(section, key);
    if (!IsWritable(section, key, *value)) return std::nullopt;
    if (const Entry* entry = FindEntry(section, key)) {
        if (Find(section, key) == value) return text_;
        return std::string(text_).replace(entry->value.begin, Slice(entry->value).size(), Spelled(*value));
    }
    const std::string line = std::string(Trim(key)) + '=' + Spelled(*value);
    if (const Section* place = FindSection(section)) return WithLinesAt(place->end, {line});
    const std::string heading = '[' + std::string(section) + ']';
    return text_.empty() ? WithLinesAt(0, {heading, line}) : WithLinesAt(text_.size(), {"", heading, line});
}

}  // namespace platform
