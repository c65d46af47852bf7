#include "platform/kernel/ini_document.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <ranges>
#include <span>
#include <utility>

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

enum class LineKind { kOther, kHeading, kKey };

struct ProfileLine {
    std::string_view text;  // Without its line end.
    std::string_view end;   // Empty at the end of a text that has none.
    LineKind kind = LineKind::kOther;
    std::string_view name;     // Of the section, or of the key.
    std::string_view value;    // The key's, as written, without the blanks around it.
    std::string_view section;  // The key's.
};

// A key counts only in a section, and a comment can hold an equals sign.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::optional<std::string_view> section;
    while (!text.empty()) {
        const std::string_view whole = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
        text.remove_prefix(whole.size());
        const size_t end_size = whole.ends_with("\r\n") ? 2 : whole.ends_with('\n') ? 1 : 0;
        ProfileLine line{.text = whole.substr(0, whole.size() - end_size),
                         .end = whole.substr(whole.size() - end_size)};
        const std::string_view trimmed = Trim(line.text);
        const size_t equals = trimmed.find('=');
        if (trimmed.starts_with('[')) {
            line.kind = LineKind::kHeading;
            line.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
            section = line.name;
        } else if (section && !trimmed.starts_with(';') && equals != std::string_view::npos && equals != 0) {
            line.kind = LineKind::kKey;
            line.name = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
            line.section = *section;
        }
        visit(line);
    }
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
    key = Trim(key);
    return !HasAnyOf(section, "]\r\n") && !key.empty() && !HasAnyOf(key, "=\r\n") &&
           !HasAnyOf(key.substr(0, 1), "[;") && !HasAnyOf(value, "\r\n");
}

}  // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) { Index(); }

void IniDocument::Index() {
    const auto offset = [&](std::string_view part) {
        return static_cast<size_t>(part.data() - text_.data());
    };
    const auto range_of = [&](std::string_view part) {
        return Range{offset(part), offset(part) + part.size()};
    };
    Section* section = nullptr;
    ForEachLine(text_, [&](const ProfileLine& line) {
        const size_t end = offset(line.end) + line.end.size();
        if (line.kind == LineKind::kHeading) {
            const auto [place, is_new] = sections_.try_emplace(Folded(line.name));
            section = &place->second;
            if (!is_new) return;
            section->end = end;
            section_names_.emplace_back(line.name);
        } else if (line.kind == LineKind::kKey) {
            section->first_entry_by_key.try_emplace(Folded(line.name), section->entries.size());
            section->entries.push_back({{offset(line.text), end}, range_of(line.name), range_of(line.value)});
            section->end = end;
        }
    });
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

namespace {

// What makes a heading or key of one version the same as one of another: a heading's section, a key's
// section and name, both without regard to case, and how often the same was named before in its text.
struct AnchorId {
    LineKind kind = LineKind::kOther;
    std::string_view section;  // A key's.
    std::string_view name;
    int occurrence = 1;

    bool operator==(const AnchorId& other) const {
        return kind == other.kind && occurrence == other.occurrence && EqualsIgnoreCase(name, other.name) &&
               EqualsIgnoreCase(section, other.section);
    }
};

// FNV-1a over the names as folded, so that ids that are equal hash alike without a folded copy.
struct AnchorIdHash {
    static constexpr size_t kOffsetBasis = 0xcbf29ce484222325;
    static constexpr size_t kPrime = 0x100000001b3;

    static size_t Mixed(size_t hash, size_t byte) { return (hash ^ byte) * kPrime; }

    size_t operator()(const AnchorId& id) const {
        size_t hash = Mixed(kOffsetBasis, static_cast<size_t>(id.kind));
        for (const char c : id.section) hash = Mixed(hash, static_cast<unsigned char>(ToUpper(c)));
        hash = Mixed(hash, ']');
        for (const char c : id.name) hash = Mixed(hash, static_cast<unsigned char>(ToUpper(c)));
        return Mixed(hash, static_cast<size_t>(id.occurrence));
    }
};

// One of the three profiles of a merge: its lines, and its anchors, which are its headings and keys. Both are
// views of its text, which must outlive it.
class MergedSide {
  public:
    explicit MergedSide(std::string_view text) {
        const size_t most_lines = static_cast<size_t>(std::ranges::count(text, '\n')) + 1;
        lines_.reserve(most_lines);
        anchors_.reserve(most_lines);
        ids_.reserve(most_lines);
        anchor_by_id_.reserve(most_lines);
        // How often each anchor's name has come so far, counted at the first anchor of the name.
        std::vector<int> times_named;
        times_named.reserve(most_lines);
        ForEachLine(text, [&](const ProfileLine& line) {
            lines_.push_back(line);
            if (line.kind == LineKind::kOther) return;
            AnchorId id = IdOf(line);
            const auto [first, is_first] = anchor_by_id_.try_emplace(id, anchors_.size());
            if (!is_first) {
                id.occurrence = ++times_named[first->second];
                anchor_by_id_.emplace(id, anchors_.size());
            }
            times_named.push_back(1);
            anchors_.push_back(lines_.size() - 1);
            ids_.push_back(id);
        });
    }

    size_t anchors() const { return anchors_.size(); }
    const AnchorId& Id(size_t anchor) const { return ids_[anchor]; }
    const ProfileLine& Line(size_t anchor) const { return lines_[anchors_[anchor]]; }
    std::optional<size_t> Find(const AnchorId& id) const {
        const auto found = anchor_by_id_.find(id);
        return found == anchor_by_id_.end() ? std::nullopt : std::optional(found->second);
    }
    // Whether it has the section of a key, and the key.
    bool HasSectionOf(const ProfileLine& key) const {
        return anchor_by_id_.contains({.kind = LineKind::kHeading, .name = key.section});
    }
    bool HasKey(const ProfileLine& key) const { return anchor_by_id_.contains(IdOf(key)); }

    // The comments and blank lines before an anchor, and those after the last one.
    std::span<const ProfileLine> Lead(size_t anchor) const {
        const size_t begin = anchor == 0 ? 0 : anchors_[anchor - 1] + 1;
        return std::span(lines_).subspan(begin, anchors_[anchor] - begin);
    }
    std::span<const ProfileLine> Tail() const {
        return std::span(lines_).subspan(anchors_.empty() ? 0 : anchors_.back() + 1);
    }

    // The line end of its first line that has one.
    std::optional<std::string_view> LineEnd() const {
        const auto ended =
            std::ranges::find_if(lines_, [](const ProfileLine& line) { return !line.end.empty(); });
        return ended == lines_.end() ? std::nullopt : std::optional(ended->end);
    }

  private:
    std::vector<ProfileLine> lines_;
    std::vector<size_t> anchors_;
    std::vector<AnchorId> ids_;
    std::unordered_map<AnchorId, size_t, AnchorIdHash> anchor_by_id_;

    // The first of its name.
    static AnchorId IdOf(const ProfileLine& line) {
        if (line.kind == LineKind::kHeading) return {.kind = line.kind, .name = line.name};
        return {.kind = line.kind, .section = line.section, .name = line.name};
    }
};

bool SameLines(std::span<const ProfileLine> a, std::span<const ProfileLine> b) {
    return std::ranges::equal(a, b, {}, &ProfileLine::text, &ProfileLine::text);
}

bool IsBlank(std::string_view line) { return Trim(line).empty(); }

class ProfileMerge {
  public:
    ProfileMerge(const MergedSide* base, const MergedSide& own, const MergedSide& offered)
        : base_(base), own_(own), offered_(offered) {}

    std::string Text(std::string_view byte_order_mark) {
        PlaceWhatIsOffered();
        for (size_t anchor = 0; anchor < own_.anchors(); ++anchor) AddOwn(anchor);
        if (base_ && SameLines(own_.Tail(), base_->Tail())) {
            AddLinesOf(offered_.Tail(), own_.Tail());
        } else {
            AddLines(own_.Tail(), Origin::kPersons);
        }
        CloseHeading();
        for (const Section& section : trailing_) AddSection(section);
        return Joined(byte_order_mark);
    }

  private:
    enum class Fate { kOwn, kOffered, kOfferedValue, kDropped, kDroppedWhenEmpty };

    struct Section {
        std::vector<size_t> anchors;  // Of the offered profile: the heading, then keys.
        bool needs_key = false;       // The person deleted this heading.
    };

    // Where a line of the merged text comes from. The person's keep their line ends; kPersons are those that
    // the person wrote or changed, which keep a section that the offered profile has dropped.
    enum class Origin { kOffered, kOwn, kPersons };

    struct Output {
        std::string_view text;
        std::string_view end;  // Nothing for the merged text's own.
        Origin origin = Origin::kOffered;
        bool is_removed = false;
    };

    // Where each key and section that only the offered profile has goes: after the key or heading before it
    // there, or before the next heading that the person's profile has, or at the end.
    void PlaceWhatIsOffered() {
        std::optional<size_t> previous;
        std::vector<Section> waiting;
        bool in_new_section = false;
        for (size_t anchor = 0; anchor < offered_.anchors(); ++anchor) {
            const AnchorId& id = offered_.Id(anchor);
            const std::optional<size_t> own = own_.Find(id);
            const bool was_deleted = !own && base_ && base_->Find(id);
            if (offered_.Line(anchor).kind == LineKind::kHeading) {
                in_new_section = !own;
                previous = own;
                if (own && !waiting.empty()) before_heading_[*own] = std::exchange(waiting, {});
                if (!own) waiting.push_back({{anchor}, was_deleted});
            } else if (own) {
                if (!in_new_section) previous = own;
            } else if (!was_deleted && in_new_section) {
                waiting.back().anchors.push_back(anchor);
            } else if (!was_deleted && previous) {
                after_anchor_[*previous].push_back(anchor);
            }
        }
        trailing_ = std::move(waiting);
    }

    // Of an anchor of the person's, with the same in the offered profile and in the base.
    Fate FateOf(size_t anchor, std::optional<size_t> offered, std::optional<size_t> in_base) const {
        const ProfileLine& line = own_.Line(anchor);
        if (!base_) {
            const bool is_the_offereds = line.kind == LineKind::kKey && offered_.HasSectionOf(line);
            return is_the_offereds && !offered_.HasKey(line) ? Fate::kDropped : Fate::kOwn;
        }
        if (!in_base) return Fate::kOwn;
        const ProfileLine& was = base_->Line(*in_base);
        if (line.kind == LineKind::kHeading) {
            if (line.text != was.text) return Fate::kOwn;
            if (!offered) return Fate::kDroppedWhenEmpty;
            return offered_.Line(*offered).text == was.text ? Fate::kOwn : Fate::kOffered;
        }
        if (Unquoted(line.value) != Unquoted(was.value)) return Fate::kOwn;
        if (!offered) return Fate::kDropped;
        if (line.text == was.text) return Fate::kOffered;
        return Unquoted(offered_.Line(*offered).value) == Unquoted(was.value) ? Fate::kOwn
                                                                              : Fate::kOfferedValue;
    }

    void AddOwn(size_t anchor) {
        const ProfileLine& line = own_.Line(anchor);
        const std::optional<size_t> offered = offered_.Find(own_.Id(anchor));
        const std::optional<size_t> in_base = base_ ? base_->Find(own_.Id(anchor)) : std::nullopt;
        const Fate fate = FateOf(anchor, offered, in_base);
        if (line.kind == LineKind::kHeading) {
            CloseHeading();
            if (const auto sections = before_heading_.find(anchor); sections != before_heading_.end()) {
                for (const Section& section : sections->second) AddSection(section);
            }
        }

        // The lines before a key or heading that the person has left as they were go with it.
        const bool lead_as_was = in_base && SameLines(own_.Lead(anchor), base_->Lead(*in_base));
        const size_t lead_begin = output_.size();
        if (lead_as_was && offered) {
            AddLinesOf(offered_.Lead(*offered), own_.Lead(anchor));
        } else if (fate != Fate::kDropped || !lead_as_was) {
            AddLines(own_.Lead(anchor), lead_as_was ? Origin::kOwn : Origin::kPersons);
        }

        switch (fate) {
            case Fate::kOwn: AddLine(line, Origin::kPersons); break;
            case Fate::kOffered: AddLinesOf({&offered_.Line(*offered), 1}, {&line, 1}); break;
            case Fate::kOfferedValue: {
                const ProfileLine& value_from = offered_.Line(*offered);
                std::string& text = replaced_.emplace_back(line.text);
                text.replace(static_cast<size_t>(line.value.data() - line.text.data()), line.value.size(),
                             value_from.value);
                output_.push_back({text, line.end, Origin::kPersons});
                break;
            }
            case Fate::kDropped: break;
            case Fate::kDroppedWhenEmpty:
                AddLine(line, Origin::kOwn);
                open_heading_ = {lead_as_was ? lead_begin : output_.size() - 1, output_.size() - 1};
                break;
        }
        if (const auto added = after_anchor_.find(anchor); added != after_anchor_.end()) {
            for (const size_t offered_anchor : added->second) AddOffered(offered_anchor);
        }
    }

    // A section that the offered profile has dropped goes when nothing of the person's is left in it.
    void CloseHeading() {
        if (!open_heading_) return;
        const auto [first, heading] = *std::exchange(open_heading_, std::nullopt);
        const bool is_empty = std::none_of(
            output_.begin() + static_cast<ptrdiff_t>(heading) + 1, output_.end(),
            [](const Output& line) { return line.origin == Origin::kPersons && !IsBlank(line.text); });
        if (!is_empty) return;
        for (size_t line = first; line <= heading; ++line) output_[line].is_removed = true;
    }

    void AddSection(const Section& section) {
        if (section.needs_key && section.anchors.size() == 1) return;
        const auto last =
            std::ranges::find_if(output_.rbegin(), output_.rend(), std::not_fn(&Output::is_removed));
        const std::span lead = offered_.Lead(section.anchors.front());
        const std::string_view first =
            lead.empty() ? offered_.Line(section.anchors.front()).text : lead[0].text;
        if (last != output_.rend() && !IsBlank(last->text) && !IsBlank(first)) output_.push_back({});
        for (const size_t anchor : section.anchors) AddOffered(anchor);
    }

    void AddOffered(size_t anchor) {
        AddLines(offered_.Lead(anchor), Origin::kOffered);
        AddLine(offered_.Line(anchor), Origin::kOffered);
    }

    // The offered profile's lines take the merged text's line end, the person's keep theirs.
    void AddLine(const ProfileLine& line, Origin origin) {
        output_.push_back({line.text, origin == Origin::kOffered ? std::string_view() : line.end, origin});
    }

    void AddLines(std::span<const ProfileLine> lines, Origin origin) {
        for (const ProfileLine& line : lines) AddLine(line, origin);
    }

    // The person's lines where they read the same.
    void AddLinesOf(std::span<const ProfileLine> offered, std::span<const ProfileLine> own) {
        const bool are_own = SameLines(offered, own);
        AddLines(are_own ? own : offered, are_own ? Origin::kOwn : Origin::kOffered);
    }

    std::string Joined(std::string_view byte_order_mark) const {
        const std::string_view line_end = own_.LineEnd().value_or(offered_.LineEnd().value_or("\r\n"));
        std::string text(byte_order_mark);
        const auto last =
            std::ranges::find_if(output_.rbegin(), output_.rend(), std::not_fn(&Output::is_removed));
        for (auto line = output_.begin(); line != output_.end(); ++line) {
            if (line->is_removed) continue;
            text += line->text;
            // Only the person's last line may end without a line end.
            const bool is_last = &*line == &*last;
            text +=
                !line->end.empty() || (is_last && line->origin != Origin::kOffered) ? line->end : line_end;
            if (is_last) break;
        }
        return text;
    }

    const MergedSide* base_;
    const MergedSide& own_;
    const MergedSide& offered_;
    std::unordered_map<size_t, std::vector<size_t>> after_anchor_;
    std::unordered_map<size_t, std::vector<Section>> before_heading_;
    std::vector<Section> trailing_;
    std::vector<Output> output_;
    std::deque<std::string> replaced_;  // The person's lines with the offered value, which output_ shows.
    std::optional<std::pair<size_t, size_t>> open_heading_;  // The first of its lines, and the heading.
};

}  // namespace

std::string MergedProfileText(std::optional<std::string_view> base, std::string_view own,
                              std::string_view offered) {
    const std::optional<MergedSide> base_side =
        base ? std::optional<MergedSide>(std::in_place, *base) : std::nullopt;
    const MergedSide own_side(own);
    const MergedSide offered_side(offered);
    ProfileMerge merge(base_side ? &*base_side : nullptr, own_side, offered_side);
    return merge.Text(own.starts_with(kByteOrderMark) ? kByteOrderMark : "");
}

}  // namespace platform
