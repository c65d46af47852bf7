/*
 * Shows the proposed sort in a dialog and turns what is typed into checked settings.
 * AskSortSettings gives a SortDialog the used extents and its own copy of the proposal, and each
 * message passes through WKSSORTDLGPROC: opening fills the controls, OK reads them back, and the
 * dialog ends only when Read accepts them. The controls show column letters and row numbers from
 * 1, while the settings count both from 0.
 */
#include "worksheet/commands/sort_dialog.h"

#include "worksheet/cells/column_names.h"
#include "worksheet/commands/dialog_parts.h"
#include "worksheet/shell/fields.h"
#include "worksheet/window/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr int kLongestColumnName = 3;

// Each field's up-down control has the id after it.
enum : uint16_t { kEnableSecondary = 105, kFirstRowField = 110, kLastRowField = 112 };

// The ids of one key's controls. They must be consecutive and in this order: EnableSecondary runs
// from column to descending, and the handling of WM_VSCROLL finds a field by subtracting one from
// its up-down control.
struct KeyControls {
    uint16_t column;
    uint16_t up_down;
    uint16_t ascending;
    uint16_t descending;
};

constexpr KeyControls kPrimary{101, 102, 103, 104};
constexpr KeyControls kSecondary{106, 107, 108, 109};

DialogItem KeyItems(const KeyControls& key, const char* label, const char* ascending,
                    const char* descending) {
    return Column({Row({Label(label), SteppedField(key.column, key.up_down, 24), Stretch()}),
                   RadioButton(key.ascending, ascending), RadioButton(key.descending, descending)});
}

DialogTemplate Layout() {
    const DialogItem primary =
        Group("Primary Key", {KeyItems(kPrimary, "&Column:", "&Ascending", "&Descending"), Stretch()});
    const DialogItem secondary = Group(
        "Secondary Key",
        {KeyItems(kSecondary, "C&olumn:", "Ascending", "Descending"), CheckBox(kEnableSecondary, "&Enable")});
    const DialogItem rows =
        Group("Rows", {Row({Label("&First:"), SteppedField(kFirstRowField, kFirstRowField + 1, 48),
                            Label("&Last:"), SteppedField(kLastRowField, kLastRowField + 1, 48)})});
    return CommandDialog(10177, "Sort", Column({Row({primary, secondary}), rows}));
}

class SortDialog {
  public:
    SortDialog(const UsedExtents& used, const SortSettings& proposed) : used_(used), settings_(proposed) {}

    const SortSettings& settings() const { return settings_; }

    LRESULT WKSSORTDLGPROC(const Message& message) {
        // Set before anything else, since the methods below reach their controls through it.
        dialog_ = message.window;
        if (message.id == WM_INITDIALOG) Open();
        // Up-down control 111, for instance, leads to field 110, the first row.
        if (message.id == WM_VSCROLL) Step(UpDownOf(message) - 1, message.wparam);
        if (IsCommand(message, kEnableSecondary)) EnableSecondary();
        // A row field left blank is filled when the focus leaves it, without waiting for OK.
        if (message.id == WM_COMMAND && NotificationOf(message) == EN_KILLFOCUS) {
            if (message.wparam == kFirstRowField)
                FillEmptyRow(kFirstRowField, settings_.rows.first, used_.first_row);
            if (message.wparam == kLastRowField)
                FillEmptyRow(kLastRowField, settings_.rows.last, used_.last_row);
        }
        if (IsCommand(message, IDOK) && Read()) EndDialog(dialog_, IDOK);
        return message.id == WM_INITDIALOG;
    }

  private:
    void ShowKey(const KeyControls& controls, SortKey key) const {
        LimitEditText(GetDlgItem(dialog_, controls.column), kLongestColumnName);
        SetDlgItemText(dialog_, controls.column, ColumnLetters(key.column));
        CheckDlgButton(dialog_, key.ascending ? controls.ascending : controls.descending, true);
    }

    void Open() const {
        ShowKey(kPrimary, settings_.primary);
        ShowKey(kSecondary, settings_.secondary);
        CheckDlgButton(dialog_, kEnableSecondary, settings_.secondary_enabled);
        // Must follow the setting of the check box, whose state it reads back.
        EnableSecondary();
        SetDlgItemInt(dialog_, kFirstRowField, settings_.rows.first + 1);
        SetDlgItemInt(dialog_, kLastRowField, settings_.rows.last + 1);
    }

    void EnableSecondary() const {
        const bool enabled = IsDlgButtonChecked(dialog_, kEnableSecondary);
        for (uint16_t id = kSecondary.column; id <= kSecondary.descending; ++id)
            EnableDlgItem(dialog_, id, enabled);
    }

    // Rows step through the numbers shown, so used rows 0 to 9 give 1 to 10. Columns step through
    // indexes from 0. Any field that is not a row field is taken for a column.
    void Step(uint16_t field, uint16_t code) const {
        if (field == kFirstRowField || field == kLastRowField) {
            UpDownStepLong(dialog_, field, code, used_.first_row + 1, used_.last_row + 1);
        } else {
            UpDownStepColumn(dialog_, field, code, used_.first_column, used_.last_column);
        }
    }

    // Acts only on a field without a number or with 0. Other numbers stay, even those out of
    // range, until ReadRow judges them.
    void FillEmptyRow(uint16_t field, int32_t& row, int32_t fallback) const {
        if (ReadFieldLong(dialog_, field).value_or(0) != 0) return;
        row = fallback;
        SetDlgItemInt(dialog_, field, row + 1);
    }

    // Puts the former text back and moves the focus there. The constant false lets a caller return
    // the refusal directly.
    bool Refuse(uint16_t field, const std::string& former_text) const {
        SetDlgItemText(dialog_, field, former_text);
        FocusField(dialog_, field);
        return false;
    }

    // Text that is no column becomes -1, which lies below any used column, so it meets the same
    // refusal as a column out of range. `column` changes only on success and until then supplies
    // the text to restore.
    bool ReadColumn(uint16_t field, int32_t& column) const {
        const int32_t typed = ParseColumnLetters(GetDlgItemText(dialog_, field)).value_or(-1);
        if (typed < used_.first_column || typed > used_.last_column) {
            ReportError(kSortModule, IDS_BAD_SORT_COLUMN, ColumnLetters(used_.first_column),
                        ColumnLetters(used_.last_column));
            return Refuse(field, ColumnLetters(column));
        }
        column = typed;
        return true;
    }

    bool ReadRow(uint16_t field, int32_t& row) const {
        const int32_t typed = ReadFieldLong(dialog_, field).value_or(0);
        // Compares a number from 1 with rows from 0, hence the uneven bounds. With used rows 4 to
        // 9, typing 4 is refused, 5 gives row 4, 10 gives row 9 and 11 is refused.
        if (typed <= used_.first_row || typed > used_.last_row + 1) {
            ReportError(kSortModule, IDS_BAD_SORT_ROW, used_.first_row + 1, used_.last_row + 1);
            return Refuse(field, std::to_string(row + 1));
        }
        row = typed - 1;
        return true;
    }

    // Stops at the first refused field, so the user sees one error at a time. Fields accepted
    // before it have already been stored, and a later refusal restores those newer values.
    bool Read() {
        // The names bind to the members of SortSettings by position, not by name. Reordering the
        // two keys there would silently exchange them here.
        auto& [rows, primary, secondary, secondary_enabled] = settings_;
        secondary_enabled = IsDlgButtonChecked(dialog_, kEnableSecondary);
        if (!ReadColumn(kPrimary.column, primary.column)) return false;
        // A secondary column that is switched off is not read, so bad text in it cannot hold up
        // OK.
        if (secondary_enabled && !ReadColumn(kSecondary.column, secondary.column)) return false;
        if (!ReadRow(kFirstRowField, rows.first) || !ReadRow(kLastRowField, rows.last)) return false;
        // First 9 and last 3 are accepted and become 3 to 9.
        if (rows.first > rows.last) std::swap(rows.first, rows.last);
        primary.ascending = IsDlgButtonChecked(dialog_, kPrimary.ascending);
        secondary.ascending = IsDlgButtonChecked(dialog_, kSecondary.ascending);
        return true;
    }

    UsedExtents used_;
    // Both the answer being built and the source of the text that Refuse puts back.
    SortSettings settings_;
    HWND dialog_{};
};

}  // namespace

std::optional<SortSettings> AskSortSettings(const WksDoc& document, HWND owner,
                                            const SortSettings& proposed) {
    SortDialog dialog(document.cells.extents(), proposed);
    const auto procedure = [&](const Message& message) { return dialog.WKSSORTDLGPROC(message); };
    return RunDialog(document, owner, Layout(), procedure) ? std::optional(dialog.settings()) : std::nullopt;
}

}  // namespace varnholt::worksheet
