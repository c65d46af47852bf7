#include "worksheet/commands/row_sort.h"

#include <numeric>
#include <span>

namespace varnholt::worksheet {
namespace {

constexpr int32_t kLongestSelectionSort = 12;
constexpr int kDeepestReport = 9;
constexpr double kTrustedShare = 0.9;
constexpr int32_t kRowsPerReport = 1 << 16;

// A key cell as an integer with the same order: the numbers, the texts by their rank, and the empty cell.
using Rank = uint64_t;
constexpr Rank kFirstTextRank = Rank{1} << 32;
constexpr Rank kEmptyRank = Rank{1} << 33;

struct RowKeys {
    Rank primary = kEmptyRank;
    Rank secondary : 34 = kEmptyRank;
    uint64_t source : 30 = 0;  // Its number among the rows with a key, counted from the top before the sort.

    bool operator<(const RowKeys& other) const {
        return primary != other.primary ? primary < other.primary : secondary < other.secondary;
    }
};

// The two zeros are equal, and NaN follows every other number.
Rank NumberRank(float number) {
    constexpr uint32_t kSign = 0x80000000;
    if (std::isnan(number)) return kFirstTextRank - 1;
    const auto bits = std::bit_cast<uint32_t>(number == 0 ? 0.0F : number);
    return bits & kSign ? ~bits : bits | kSign;
}

// Bytes compare as signed characters, which puts accented letters before ASCII.
bool TextPrecedes(std::string_view a, std::string_view b) {
    return std::ranges::lexicographical_compare(a, b, std::less<signed char>());
}

// A cell of a key column, by its place in the range.
struct RankedCell {
    int32_t place;
    Rank rank;
};

// The key column's cells, from the top.
std::vector<RankedCell> RankCells(const CellStore& cells, SortKey key, RowRange rows) {
    std::vector<RankedCell> ranked;
    ranked.reserve(cells.column(key.column).CountCells(rows));
    using PlacedText = std::pair<std::string_view, int32_t>;
    std::vector<PlacedText> texts;
    cells.column(key.column).ForEach(rows, [&](int32_t row, const Cell& cell) {
        if (cell.IsNumber()) return ranked.push_back({row - rows.first, NumberRank(cell.number)});
        texts.emplace_back(cell.text, row - rows.first);
    });
    std::ranges::sort(texts, TextPrecedes, &PlacedText::first);
    const auto numbers = std::ssize(ranked);
    Rank rank = kFirstTextRank;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i].first != texts[i - 1].first) ++rank;
        ranked.push_back({texts[i].second, rank});
    }
    const auto higher = [](const RankedCell& a, const RankedCell& b) { return a.place < b.place; };
    std::sort(ranked.begin() + numbers, ranked.end(), higher);
    std::inplace_merge(ranked.begin(), ranked.begin() + numbers, ranked.end(), higher);
    if (!key.ascending) {
        for (RankedCell& cell : ranked) cell.rank = kEmptyRank - 1 - cell.rank;
    }
    return ranked;
}

// The rows of the range that have a key, from the top.
struct KeyedRows {
    std::vector<RowKeys> keys;
    std::vector<int32_t> places;  // In the range.
};

KeyedRows ReadKeys(const CellStore& cells, const SortSettings& settings) {
    const std::vector<RankedCell> primary = RankCells(cells, settings.primary, settings.rows);
    const std::vector<RankedCell> secondary = settings.secondary_enabled
                                                  ? RankCells(cells, settings.secondary, settings.rows)
                                                  : std::vector<RankedCell>{};
    KeyedRows rows;
    rows.keys.reserve(std::max(primary.size(), secondary.size()));
    rows.places.reserve(rows.keys.capacity());
    auto p = primary.begin();
    auto s = secondary.begin();
    constexpr int32_t kBeyond = std::numeric_limits<int32_t>::max();
    while (p != primary.end() || s != secondary.end()) {
        const int32_t place =
            std::min(p != primary.end() ? p->place : kBeyond, s != secondary.end() ? s->place : kBeyond);
        RowKeys row;
        row.source = rows.places.size();
        if (p != primary.end() && p->place == place) row.primary = (p++)->rank;
        if (s != secondary.end() && s->place == place) row.secondary = (s++)->rank;
        rows.keys.push_back(row);
        rows.places.push_back(place);
    }
    return rows;
}

// The first row that has to take part when the rows up to `last_in_order` are in order. Most of those can
// stay out when no later row belongs among them, as is usual after rows were appended.
int32_t FirstRowToSort(std::span<const RowKeys> keys, int32_t last_in_order) {
    const auto first = static_cast<int32_t>(last_in_order * kTrustedShare);
    const auto precedes_first = [&](const RowKeys& row) { return row < keys[first]; };
    return std::ranges::none_of(keys.subspan(first), precedes_first) ? first : 0;
}

class QuickSort {
  public:
    QuickSort(std::span<RowKeys> keys, const Progress& progress)
        : keys_(keys),
          progress_(progress),
          report_depth_(std::min<int>((std::bit_width(keys.size()) - 1) / 2, kDeepestReport)) {}

    // `waiting` counts the rows that the calls further out have yet to sort.
    bool QuickSortRows(int32_t low, int32_t high, int depth = 0, int32_t waiting = 0) {
        while (high - low >= kLongestSelectionSort) {
            std::swap(keys_[ChoosePivot(low, high)], keys_[high]);
            auto [smaller, larger] = Partition(low, high);
            if (Size(smaller) > Size(larger)) std::swap(smaller, larger);
            const int32_t unsorted = waiting + Size(larger);
            if (!QuickSortRows(smaller.first, smaller.last, depth + 1, unsorted)) return false;
            if (depth < report_depth_ && progress_(std::ssize(keys_) - unsorted)) return false;
            low = larger.first;
            high = larger.last;
        }
        SelectionSort(low, high);
        return true;
    }

  private:
    static int32_t Size(RowRange rows) { return rows.last - rows.first + 1; }

    void SelectionSort(int32_t low, int32_t high) {
        for (; low < high; ++low) {
            std::swap(keys_[low], *std::ranges::min_element(keys_.subspan(low, high - low + 1), std::less()));
        }
    }

    // The median of five rows spread over the range.
    int32_t ChoosePivot(int32_t low, int32_t high) const {
        const int32_t middle = std::midpoint(low, high);
        std::array samples{low, std::midpoint(low, middle), middle, std::midpoint(middle, high), high};
        const auto precedes = [&](int32_t a, int32_t b) { return keys_[a] < keys_[b]; };
        for (auto end = samples.end(); end != samples.begin() + 2; --end) {
            std::iter_swap(std::max_element(samples.begin(), end, precedes), end - 1);
        }
        return samples[2];
    }

    // Around the row at `high`.
    std::pair<RowRange, RowRange> Partition(int32_t low, int32_t high) {
        const RowKeys pivot = keys_[high];
        int32_t up = low - 1;
        int32_t down = high;
        for (;;) {
            do ++up;
            while (keys_[up] < pivot);
            do --down;
            while (down > low && pivot < keys_[down]);
            if (down <= up) break;
            std::swap(keys_[up], keys_[down]);
        }
        std::swap(keys_[up], keys_[high]);
        return {{low, up - 1}, {down + 1, high}};
    }

    std::span<RowKeys> keys_;
    const Progress& progress_;
    int report_depth_;
};

// The number of places below `place`, searched for from `from` on with growing steps: the places of one
// column's cells are asked for from the top.
size_t PlacesAbove(std::span<const int32_t> places, size_t from, int32_t place) {
    size_t low = from;
    size_t high = from;
    for (size_t step = 1; high < places.size() && places[high] < place; step *= 2) {
        low = high + 1;
        high = low + step;
    }
    high = std::min(high, places.size());
    return std::lower_bound(places.begin() + low, places.begin() + high, place) - places.begin();
}

// Moves the cells of the range to their new rows: those of the rows with a key in the order of their keys,
// and after them the others in the order they had. It works on a copy of the cells, since `progress` may let
// anything happen to them, and builds every column aside before it puts any in.
class Reordering {
  public:
    Reordering(CellStore& cells, RowRange rows, const KeyedRows& keyed, const Progress& progress)
        : cells_(cells),
          source_(cells),
          rows_(rows),
          row_count_(int64_t{rows.last} - rows.first + 1),
          keyed_(keyed),
          progress_(progress),
          destinations_(keyed.keys.size()) {
        for (size_t place = 0; place < keyed.keys.size(); ++place)
            destinations_[keyed.keys[place].source] = place;
    }

    // False when `progress` stopped it, and nothing has changed.
    bool Reorder() {
        std::vector<std::pair<int32_t, int64_t>> columns;
        const UsedExtents& used = source_.extents();
        for (int32_t column = used.first_column; column <= used.last_column; ++column) {
            const int64_t count = source_.column(column).CountCells(rows_);
            if (count > 0) columns.emplace_back(column, count);
            total_ += 2 * count;
        }
        std::vector<std::pair<int32_t, CellColumn>> reordered;
        for (const auto& [column, count] : columns) {
            std::optional<CellColumn> cells = Reordered(source_.column(column), count);
            if (!cells) return false;
            reordered.emplace_back(column, std::move(*cells));
        }
        // The rows outside the range are taken as they are now.
        for (auto& [column, cells] : reordered) {
            CellColumn whole = cells_.column(column);
            whole.Clear(rows_);
            whole.CopyFrom(cells, rows_);
            cells = std::move(whole);
        }
        for (auto& [column, cells] : reordered) cells_.ReplaceColumn(column, std::move(cells));
        cells_.FitExtents();
        return true;
    }

  private:
    int32_t KeyedCount() const { return static_cast<int32_t>(keyed_.places.size()); }

    // Calls `visit(place, cell)` for the cells of the range, from the top. False when `progress` stopped it.
    template <typename Visit>
    bool Walk(const CellColumn& column, Visit visit) {
        for (auto row = column.NextRow(rows_.first); row && *row <= rows_.last;) {
            if (progress_(row_count_ / 2 + (row_count_ - row_count_ / 2) * passed_ / total_)) return false;
            const int32_t last =
                static_cast<int32_t>(std::min<int64_t>(int64_t{*row} + kRowsPerReport - 1, rows_.last));
            column.ForEach({*row, last}, [&](int32_t at, const Cell& cell) {
                ++passed_;
                visit(at - rows_.first, cell);
            });
            if (last == rows_.last) break;
            row = column.NextRow(last + 1);
        }
        return true;
    }

    // The column's cells in the range at their new rows.
    std::optional<CellColumn> Reordered(const CellColumn& column, int64_t count) {
        const std::span<const int32_t> places = keyed_.places;
        CellColumn reordered;
        // The cells of rows with a key come first. Where there are many, their numbers are picked from a
        // plain array, which is several times as fast as from the column; NaN stands for anything else.
        size_t above = 0;
        int64_t keyed = 0;
        const auto has_key = [&](int32_t place) {
            above = PlacesAbove(places, above, place);
            const bool found = above < places.size() && places[above] == place;
            keyed += found ? 1 : 0;
            return found;
        };
        if (count * 4 >= KeyedCount()) {
            std::vector<float> numbers(places.size(), std::numeric_limits<float>::quiet_NaN());
            const bool walked = Walk(column, [&](int32_t place, const Cell& cell) {
                if (has_key(place) && cell.IsNumber()) numbers[above] = cell.number;
            });
            if (!walked) return std::nullopt;
            int32_t row = rows_.first;
            for (const RowKeys& keys : keyed_.keys) {
                const float number = numbers[keys.source];
                const Cell cell =
                    std::isnan(number) ? column.Get(rows_.first + places[keys.source]) : Cell::Number(number);
                if (!cell.IsEmpty()) reordered.Set(row, cell);
                ++row;
            }
        } else {
            std::vector<std::pair<int32_t, Cell>> moved;
            const bool walked = Walk(column, [&](int32_t place, const Cell& cell) {
                if (has_key(place)) moved.emplace_back(destinations_[above], cell);
            });
            if (!walked) return std::nullopt;
            std::ranges::sort(moved, {}, &std::pair<int32_t, Cell>::first);
            for (const auto& [place, cell] : moved) reordered.Set(rows_.first + place, cell);
        }
        if (keyed == count) return reordered;
        above = 0;
        const bool walked = Walk(column, [&](int32_t place, const Cell& cell) {
            above = PlacesAbove(places, above, place);
            if (above == places.size() || places[above] != place)
                reordered.Set(rows_.first + KeyedCount() + place - static_cast<int32_t>(above), cell);
        });
        if (!walked) return std::nullopt;
        return reordered;
    }

    CellStore& cells_;
    const CellStore source_;
    RowRange rows_;
    int64_t row_count_;
    const KeyedRows& keyed_;
    const Progress& progress_;
    std::vector<int32_t> destinations_;  // Of the rows with a key, by their numbers.
    int64_t total_ = 0;
    int64_t passed_ = 0;
};

}  // namespace

SortOutcome SortRows(CellStore& cells, const SortSettings& settings, const Progress& progress) {
    if (settings.rows.first >= settings.rows.last) return SortOutcome::kSorted;
    KeyedRows keyed = ReadKeys(cells, settings);
    std::vector<RowKeys>& keys = keyed.keys;
    const auto count = static_cast<int32_t>(keys.size());
    const auto in_order = static_cast<int32_t>(std::is_sorted_until(keys.begin(), keys.end()) - keys.begin());
    const bool on_top = keys.empty() || keyed.places.back() == count - 1;
    if (in_order == count && on_top) return SortOutcome::kSorted;

    const int64_t rows = int64_t{settings.rows.last} - settings.rows.first + 1;
    // Ordering the keys is reported as the first half of the work, and moving the cells as the second.
    const Progress ordering = [&](int64_t placed) { return progress(rows / 2 * placed / count); };
    const bool ordered =
        in_order == count ||
        QuickSort(keys, ordering).QuickSortRows(FirstRowToSort(keys, in_order - 1), count - 1);
    // Once stopped, the rows are moved into the order that they have reached.
    const Progress moving = [&](int64_t done) { return progress(done) && ordered; };
    if (!Reordering(cells, settings.rows, keyed, moving).Reorder()) return SortOutcome::kAbandoned;
    return ordered ? SortOutcome::kSorted : SortOutcome::kStopped;
}

}  // namespace varnholt::worksheet
