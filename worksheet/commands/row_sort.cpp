#include "worksheet/commands/row_sort.h"

#include <numeric>
#include <span>
#include <stdexcept>

namespace varnholt::worksheet {
namespace {

// A gigabyte of keys. The system would promise more than that without having it.
constexpr int32_t kMostRows = 1 << 26;

constexpr int32_t kLongestSelectionSort = 12;
constexpr int kDeepestReport = 9;
constexpr double kTrustedShare = 0.9;

// A key cell as an integer with the same order: the numbers, the texts by their rank, and the empty cell.
using Rank = uint64_t;
constexpr Rank kFirstTextRank = Rank{1} << 32;
constexpr Rank kEmptyRank = Rank{1} << 33;

struct RowKeys {
    Rank primary = kEmptyRank;
    Rank secondary : 34 = kEmptyRank;
    uint64_t source : 30 = 0;  // Where in the range the row stood before the sort.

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

// Calls `store(place, rank)` for the cells of the key column that are not empty.
template <typename Store>
void RankCells(const CellStore& cells, SortKey key, RowRange rows, Store store) {
    const auto directed = [&](Rank rank) { return key.ascending ? rank : kEmptyRank - 1 - rank; };
    using PlacedText = std::pair<std::string_view, int32_t>;
    std::vector<PlacedText> texts;
    cells.column(key.column).ForEach(rows, [&](int32_t row, const Cell& cell) {
        if (cell.IsNumber()) return store(row - rows.first, directed(NumberRank(cell.number)));
        texts.emplace_back(cell.text, row - rows.first);
    });
    std::ranges::sort(texts, TextPrecedes, &PlacedText::first);
    Rank rank = kFirstTextRank;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0 && texts[i].first != texts[i - 1].first) ++rank;
        store(texts[i].second, directed(rank));
    }
}

std::vector<RowKeys> ReadKeys(const CellStore& cells, const SortSettings& settings) {
    const int32_t count = settings.rows.last - settings.rows.first + 1;
    if (count > kMostRows) throw std::length_error("Too many rows to sort");
    std::vector<RowKeys> keys(count);
    for (int32_t place = 0; place < count; ++place) keys[place].source = place;
    RankCells(cells, settings.primary, settings.rows,
              [&](int32_t place, Rank rank) { keys[place].primary = rank; });
    if (settings.secondary_enabled) {
        RankCells(cells, settings.secondary, settings.rows,
                  [&](int32_t place, Rank rank) { keys[place].secondary = rank; });
    }
    return keys;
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

// Numbers are picked from a plain array, which is several times as fast as from the column. NaN stands there
// for a cell that is anything else.
CellColumn Reordered(const CellColumn& column, RowRange rows, std::span<const RowKeys> order) {
    std::vector<float> numbers(order.size(), std::numeric_limits<float>::quiet_NaN());
    column.ForEach(rows, [&](int32_t row, const Cell& cell) {
        if (cell.IsNumber()) numbers[row - rows.first] = cell.number;
    });
    CellColumn reordered = column;
    reordered.Clear(rows);
    int32_t row = rows.first;
    for (const RowKeys& keys : order) {
        const float number = numbers[keys.source];
        reordered.Set(row++,
                      std::isnan(number) ? column.Get(rows.first + keys.source) : Cell::Number(number));
    }
    return reordered;
}

void Reorder(CellStore& cells, RowRange rows, std::span<const RowKeys> order) {
    std::vector<std::pair<int32_t, CellColumn>> columns;
    for (int32_t column = 0; column <= kLastColumn; ++column) {
        const CellColumn& present = cells.column(column);
        if (present.UsedRows(rows)) columns.emplace_back(column, Reordered(present, rows, order));
    }
    for (auto& [column, reordered] : columns) cells.ReplaceColumn(column, std::move(reordered));
    cells.FitExtents();
}

}  // namespace

bool SortRows(CellStore& cells, const SortSettings& settings, const Progress& progress) {
    if (settings.rows.first >= settings.rows.last) return true;
    std::vector<RowKeys> keys = ReadKeys(cells, settings);
    const auto count = static_cast<int32_t>(keys.size());
    const auto in_order = static_cast<int32_t>(std::is_sorted_until(keys.begin(), keys.end()) - keys.begin());
    if (in_order == count) return true;
    const bool done = QuickSort(keys, progress).QuickSortRows(FirstRowToSort(keys, in_order - 1), count - 1);
    Reorder(cells, settings.rows, keys);
    return done;
}

}  // namespace varnholt::worksheet
