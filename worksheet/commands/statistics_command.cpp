/*
 * Computes statistics of the marked cells, shows them in a dialog and copies the checked ones to
 * the clipboard. StatisticsCommand first runs the computation under a status window, then builds
 * the items, whose texts go into the dialog's layout, and after OK gathers the chosen ones. An
 * item's position ties everything together: it gives the check box, the result text and the
 * remembered choice.
 */
#include "worksheet/commands/block_statistics.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/dialog_parts.h"
#include "worksheet/commands/status_window.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/window/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr LongOperation kComputing{1000, IDS_COMPUTING_STATISTICS, IDS_COMPUTING_STATISTICS};
constexpr FormatWord kWholeNumber = 0;
constexpr FormatWord kNineDigits = FW_GENERAL | kMostDigits;

// Items 0 to 5 have check boxes 101 to 106 and results 107 to 112. A seventh item would need new
// ids, as its check box would fall on 107.
enum : uint16_t { kFirstCheckBox = 101, kFirstResult = 107, kWithLabels = 113 };

struct Item {
    Statistic statistic;
    int64_t least_count;  // Of fewer numbers it says nothing.
    FormatWord format = kNineDigits;
};

using Items = std::array<Item, kStatisticCount>;

// Each value is asked for whatever the count, and ResultText decides which of them are shown. The
// order must stay in step with the remembered choices, which are kept by position.
Items ItemsOf(const RunningStatistics& numbers) {
    return {{
        {{static_cast<double>(numbers.count()), "Number of numeric cells"}, 0, kWholeNumber},
        {{numbers.sum(), "Sum"}, 1},
        {{numbers.Mean(), "Average"}, 1},
        {{numbers.StandardDeviation(), "Standard Deviation"}, 2},
        {{numbers.minimum(), "Minimum"}, 1},
        {{numbers.maximum(), "Maximum"}, 1},
    }};
}

std::string ResultText(const Item& item, int64_t count) {
    // For a single number the average is shown, but the standard deviation, which needs two, reads
    // N/A.
    if (count < item.least_count) return "N/A";
    const double value = item.statistic.value;
    return FitsInCell(value) ? FormatNumber(item.format, value) : std::string(kOverflowCell.text);
}

DialogTemplate Layout(const Items& items, int64_t count) {
    std::vector<DialogItem> table;
    for (size_t i = 0; i < items.size(); ++i) {
        // Check box and result alternate, so the grid of two columns puts each pair in a row.
        table.push_back(CheckBox(kFirstCheckBox + i, std::string(items[i].statistic.label)));
        table.push_back(Static(kFirstResult + i, ResultText(items[i], count), 64, SS_RIGHT));
    }
    return CommandDialog(10178, "Statistics",
                         Column({Group("Copy to clipboard", {Grid(2, std::move(table))}),
                                 CheckBox(kWithLabels, "&Copy labels to clipboard")}));
}

LRESULT WKSSTATDLGPROC(const Message& message, std::array<bool, kStatisticCount>& chosen, bool& with_labels) {
    const HWND dialog = message.window;
    if (message.id == WM_INITDIALOG) {
        for (size_t i = 0; i < chosen.size(); ++i) CheckDlgButton(dialog, kFirstCheckBox + i, chosen[i]);
    }
    if (IsCommand(message, IDOK)) {
        // Choices are written only on OK, so any other way out leaves the remembered ones alone.
        for (size_t i = 0; i < chosen.size(); ++i) chosen[i] = IsDlgButtonChecked(dialog, kFirstCheckBox + i);
        with_labels = IsDlgButtonChecked(dialog, kWithLabels);
        EndDialog(dialog, IDOK);
    }
    return message.id == WM_INITDIALOG;
}

std::optional<RunningStatistics> StatisticsOfMarks(const WksWnd& window) {
    const WksDoc& document = *window.document;
    const std::vector<MarkRect> runs = MarkedRuns(window.marks.blocks(), document.cells.extents());
    // The total counts the same runs that are computed, so the percentage fits the work. The
    // window goes when this function returns, before the result dialog opens.
    StatusWindow status(document, window.window, kComputing, CellCount(runs));
    return ComputeStatistics(document.cells, runs, status.AsProgress());
}

}  // namespace

void StatisticsCommand(WksWnd& window) {
    const WksDoc& document = *window.document;
    const auto numbers = window.marks.empty() ? std::nullopt : StatisticsOfMarks(window);
    // Reached without a message both when nothing is marked and when the computation gives no
    // result.
    if (!numbers) return;
    const Items items = ItemsOf(*numbers);
    // A reference into the caller's settings, which is how the choice lasts until the next time.
    // The labels switch is a local and starts afresh.
    auto& chosen = document.caller->settings.copied_statistics;
    bool with_labels = false;
    const auto procedure = [&](const Message& message) {
        return WKSSTATDLGPROC(message, chosen, with_labels);
    };
    if (!RunDialog(document, window.window, Layout(items, numbers->count()), procedure)) return;

    std::vector<Statistic> copied;
    for (size_t i = 0; i < items.size(); ++i) {
        if (chosen[i]) copied.push_back(items[i].statistic);
    }
    CopyStatsToClipboard(window.window, copied, with_labels);
}

}  // namespace varnholt::worksheet
