/*
 * Fills part of one column with the values of a formula. TransformCommand proposes rows, lets the
 * dialog write formula and rows straight into the caller's settings, then compiles the formula,
 * records undo for the destination and runs the transform under a status window. Rows count from 0
 * inside and from 1 in the fields and messages. Errors in single rows are counted while it runs
 * and summed up at the end.
 */
#include "worksheet/commands/column_transform.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/dialog_parts.h"
#include "worksheet/commands/status_window.h"
#include "worksheet/commands/undo.h"
#include "worksheet/shell/fields.h"
#include "worksheet/shell/formulas.h"
#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

constexpr char kTransformModule[] = "wksmath";
constexpr LongOperation kTransforming{500, IDS_COMPUTING_TRANSFORM, IDS_COMPUTING_TRANSFORM};
constexpr int32_t kLastRowNumber = kLastRow + 1;
constexpr int32_t kLeastProposedRows = 19;
constexpr int kLongestFormula = 255;
// Applies to math errors and to overflows separately, so up to eight messages can come before the
// summary.
constexpr int kMostReports = 4;

enum : uint16_t { kFormulaField = 101, kFirstRowField, kLastRowField, kFirstRowUpDown, kLastRowUpDown };

DialogTemplate Layout() {
    return CommandDialog(
        10179, "Transform",
        Column({Label("Transform &equation:"), Edit(kFormulaField, 200),
                Row({Label("&First row:"), SteppedField(kFirstRowField, kFirstRowUpDown, 48),
                     Label("&Last row:"), SteppedField(kLastRowField, kLastRowUpDown, 48)})}));
}

// Without a mark, the rows of the former transform are proposed, or the active row if there are
// none yet.
RowRange ProposedRows(const WksWnd& window) {
    if (window.marks.empty()) {
        return window.document->caller->settings.transform.rows.value_or(
            RowRange{window.active.row, window.active.row});
    }
    RowRange rows = RowsOf(window.marks.blocks().front());
    // A mark that reaches one of the last two rows is taken for whole columns and cut to the used
    // rows, but to no fewer than 19. If the last used row is 7, max(7, 18) gives 18, shown as 19.
    if (rows.last >= kLastRow - 1)
        rows.last = std::max(window.cells().extents().last_row, kLeastProposedRows - 1);
    return rows;
}

void ShowRows(HWND dialog, RowRange rows) {
    SetDlgItemInt(dialog, kFirstRowField, rows.first + 1);
    SetDlgItemInt(dialog, kLastRowField, rows.last + 1);
}

// The settings are assigned only once both rows are in range, but before the formula's destination
// is checked. A formula refused for its destination is therefore remembered even if the dialog is
// then cancelled.
bool ReadSettings(HWND dialog, TransformSettings& settings) {
    // A field without a number counts as 0 and so falls under the same error as a row below 1.
    const int32_t first = ReadFieldLong(dialog, kFirstRowField).value_or(0);
    const int32_t last = ReadFieldLong(dialog, kLastRowField).value_or(0);
    if (first < 1 || last < 1) {
        return ReportFieldError(kTransformModule, dialog, first < 1 ? kFirstRowField : kLastRowField,
                                IDS_BAD_ROW);
    }
    if (first > kLastRowNumber || last > kLastRowNumber) {
        // Shows the largest row allowed in place of the excess, yet still refuses, so the user
        // sees the corrected rows before pressing OK again.
        ShowRows(dialog, {std::min(first - 1, kLastRow), std::min(last - 1, kLastRow)});
        return ReportFieldError(kTransformModule, dialog,
                                first > kLastRowNumber ? kFirstRowField : kLastRowField, IDS_ROW_TOO_LARGE);
    }
    // First 20 and last 5 become rows 4 to 19, and the fields then show 5 and 20.
    settings = {GetDlgItemText(dialog, kFormulaField),
                RowRange{std::min(first, last) - 1, std::max(first, last) - 1}};
    ShowRows(dialog, *settings.rows);
    return DestinationColumn(settings.formula) ||
           ReportFieldError(kTransformModule, dialog, kFormulaField, IDS_BAD_DESTINATION);
}

LRESULT WKSTRANDLGPROC(const Message& message, TransformSettings& settings, RowRange proposed) {
    const HWND dialog = message.window;
    if (message.id == WM_INITDIALOG) {
        LimitEditText(GetDlgItem(dialog, kFormulaField), kLongestFormula);
        SetDlgItemText(dialog, kFormulaField, settings.formula);
        ShowRows(dialog, proposed);
    }
    if (message.id == WM_VSCROLL) {
        const uint16_t field = UpDownOf(message) == kFirstRowUpDown ? kFirstRowField : kLastRowField;
        // The used extents set no limit here, as ReadSettings accepts rows up to the last of the
        // sheet.
        UpDownStepLong(dialog, field, message.wparam, 1, kLastRowNumber);
    }
    if (IsCommand(message, IDOK) && ReadSettings(dialog, settings)) EndDialog(dialog, IDOK);
    return message.id == WM_INITDIALOG;
}

// False when it did not get to the end.
bool RunTransform(WksDoc& document, HWND owner, const Formula& formula, const MarkRect& destination) {
    StatusWindow status(document, owner, kTransforming, RowCount(destination));
    int errors = 0;
    int overflows = 0;
    const TransformListener listener{
        status.AsProgress(),
        [&](int32_t row, const MathErrorRecord& error) {
            // Counts before comparing, so ten errors give four messages while the summary still
            // says ten.
            if (++errors <= kMostReports) ReportMathError(error, row + 1);
        },
        [&](int32_t row) {
            if (++overflows <= kMostReports) ReportError(kTransformModule, IDS_ROW_OVERFLOW, row + 1);
        },
    };
    const bool done = Reported(kTransformModule, [&] {
        return TransformColumn(document.cells, formula, destination.first_column, RowsOf(destination),
                               SharedRandomGenerator(), listener);
    });
    if (errors > 0 || overflows > 0) ReportError(kTransformModule, IDS_MATH_SUMMARY, errors, overflows);
    // Done even when the transform stopped early, since some rows may have been written by then.
    NotifyCellsChanged(document, &destination);
    return done;
}

}  // namespace

void TransformCommand(WksWnd& window) {
    // ProposedRows looks only at the first block, so further ones would be silently ignored.
    if (window.marks.size() > 1) {
        ReportError(kTransformModule, IDS_MARK_ONE_BLOCK);
        return;
    }
    WksDoc& document = *window.document;
    TransformSettings& settings = document.caller->settings.transform;
    const RowRange proposed = ProposedRows(window);
    const auto procedure = [&](const Message& message) {
        return WKSTRANDLGPROC(message, settings, proposed);
    };
    if (!RunDialog(document, window.window, Layout(), procedure)) return;

    const std::optional<int32_t> column = DestinationColumn(settings.formula);
    if (!column) return;
    // OK ends the dialog only after ReadSettings has filled in the rows, so they can be
    // dereferenced here.
    const MarkRect destination{*column, settings.rows->first, *column, settings.rows->last};
    const std::optional<Formula> formula = CompileColumnFormula(settings.formula);
    const auto snapshot = [&](UndoRecord& record) { record.SnapshotBlock(document.cells, destination); };
    // The order matters: a formula that does not compile ends the command before RecordUndo
    // replaces the document's former record.
    if (!formula || !RecordUndo(document, IDS_OP_TRANSFORM, snapshot)) return;
    if (!RunTransform(document, window.window, *formula, destination))
        ReportError(kTransformModule, IDS_TRANSFORM_ABORTED);
}

}  // namespace varnholt::worksheet
