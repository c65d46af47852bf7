// The text of an INI file, indexed for lookups. Names are compared without regard to case and the first of
// equal names counts. An edit changes one line and leaves comments, order and spacing alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
  public:
    explicit IniDocument(std::string text = {});

    const std::string& text() const { return text_; }

    // The value without the blanks and the pair of quotes around it.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // The names of the sections, and the keys of a section, in file order.
    const std::vector<std::string>& Sections() const { return section_names_; }
    std::vector<std::string> Keys(std::string_view section) const;

    // The text with a key set, or removed when there is no value. Nothing when a name or the value cannot be
    // written so that it reads back.
    std::optional<std::string> Edited(std::string_view section, std::string_view key,
                                      std::optional<std::string_view> value) const;

  private:
    struct Range {
        size_t begin;
        size_t end;
    };
    struct Entry {
        Range line;  // With its line end.
        Range key;
        Range value;
    };
    struct Section {
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> first_entry_by_key;
        size_t end = 0;  // Where a new key goes.
    };

    void Index();
    const Section* FindSection(std::string_view name) const;
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    std::string_view Slice(Range range) const;
    std::string WithLinesAt(size_t position, const std::vector<std::string>& lines) const;
    std::string WithoutKey(std::string_view section, std::string_view key) const;

    std::string text_;
    std::unordered_map<std::string, Section> sections_;
    std::vector<std::string> section_names_;
};

// A profile that a person keeps, brought up to date with the one it was made from, line by line. Every line
// of the person's stays as they wrote it, unless it is a key, a section name or a comment that the person has
// left as it was in the base and the offered profile has changed: that takes the offered line, or the
// offered value in the person's spelling of the line, or goes with it. Keys, sections and comments that only
// the offered profile has are added beside their neighbours there; what the person deleted stays deleted.
// Comments and blank lines go with the key or section name that follows them.
//
// Without a base nothing tells what the person changed: every value of theirs stays, and comments as well.
// Of the keys in sections that the offered profile has, only those it has too are kept, since a key there
// is the offered profile's own, from a version that had it.
std::string MergedProfileText(std::optional<std::string_view> base, std::string_view own,
                              std::string_view offered);

}  // namespace platform
