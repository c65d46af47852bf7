#include "worksheet/window/strings.h"

#include "varnholt/worksheet.h"

namespace varnholt::worksheet {
namespace {

constexpr StringResource kStrings[] = {
    {IDS_OP_COLUMN_WIDTHS, "Column Widths"},
    {IDS_OP_NUMERIC_FORMATS, "Numeric Formats"},
    {IDS_OP_TEXT_ALIGNMENT, "Text Alignment"},
    {IDS_OP_SORT, "Sort"},
    {IDS_OP_CLEAR, "Clear"},
    {IDS_OP_PASTE, "Paste"},
    {IDS_OP_INSERT, "Insert"},
    {IDS_OP_DELETE, "Delete"},
    {IDS_OP_CUT, "Cut"},
    {IDS_OP_EDIT_CELL, "Edit Cell"},
    {IDS_OP_TRANSFORM, "Transform"},

    {IDS_SORTING, "Sorting - please be patient"},
    {IDS_COMPUTING_STATISTICS, "Computing Statistics"},
    {IDS_COMPUTING_TRANSFORM, "Computing Transform"},
    {IDS_STARTING_SORT, "Sorting - Initial Step - please be patient"},

    {IDS_DELETE_MULTIPLE, "Unable to delete multiple blocks!"},
    {IDS_INSERT_MULTIPLE, "Unable to insert multiple blocks!"},
    {IDS_BAD_WIDTH, "Width must be from 1 to %d!"},
    {IDS_BAD_DIGITS, "Number of Digits must be %d to 9!"},
    {IDS_NOTHING_TO_DO, "Nothing to Do!"},
    {IDS_COPY_FAILED, "Copy failed - worksheet may contain errors!"},
    {IDS_NUMBER_TOO_LARGE, "Number is too large!"},
    {IDS_CONTINUE_WITHOUT_UNDO, "Insufficient memory:  Undo disabled!\r\nContinue with operation ?"},
    {IDS_TOO_MANY_MARKS, "Too many marks!"},
    {IDS_MARK_ONE_BLOCK, "Mark only one block!"},
    {IDS_BAD_ROW, "Row number error!"},
    {IDS_ROW_TOO_LARGE, "Row number too large!"},
    {IDS_BAD_DESTINATION, "Invalid or missing destination!"},
    {IDS_TRANSFORM_ABORTED, "Aborting Transform!\r\nPartial results stored in worksheet"},
    {IDS_ROW_OVERFLOW, "Overflow!\r\nRow %d"},
    {IDS_MATH_SUMMARY, "Summary of math errors\r\nErrors:  %d\r\nOverflows:  %d"},
    {IDS_NOTHING_TO_UNDO, "Nothing to Undo!"},
    {IDS_SORT_ABORTED, "Aborting Sort!\r\nWorksheet is partially sorted"},
    {IDS_BAD_SORT_COLUMN, "Bad or missing sort column!\r\nShould be between %s and %s"},
    {IDS_BAD_SORT_ROW, "Bad or missing sort row!\r\nShould be between %d and %d"},
    {IDS_NOTHING_TO_SORT, "Nothing to Sort!"},
    {IDS_SORT_COLUMN_EMPTY, "Sort column is empty!"},

    {IDM_WKS_FILE, "Load or save data files"},
    {IDM_WKS_EDIT, "Transfer data to/from clipboard"},
    {IDM_WKS_OPTIONS, "Set column attributes; sort"},
    {IDM_WKS_COMPUTE, "Compute statistics of marked regions; apply math transform to columns"},
    {IDM_WKS_NEW, "Clear the worksheet and start a new one"},
    {IDM_WKS_OPEN, "Replace the worksheet with the contents of a data file"},
    {IDM_WKS_MERGE, "Read a data file into the worksheet at the active cell"},
    {IDM_WKS_SAVE, "Save the worksheet"},
    {IDM_WKS_SAVEAS, "Save the worksheet under a new name"},
    {IDM_WKS_EXIT, "Quit the application"},
    {IDM_WKS_UNDO, "Undo or redo the last operation"},
    {IDM_WKS_CUT, "Move the marked block to the clipboard"},
    {IDM_WKS_COPY, "Copy the marked block to the clipboard"},
    {IDM_WKS_PASTE, "Paste the clipboard at the active cell"},
    {IDM_WKS_CLEAR, "Empty the marked cells"},
    {IDM_WKS_DELETE, "Delete the marked block and close the gap"},
    {IDM_WKS_INSERT, "Insert empty cells at the marked block"},
    {IDM_WKS_GOTO, "Go to a specified cell in the worksheet"},
    {IDM_WKS_PASTESPECIAL, "Paste the clipboard in a chosen format"},
    {IDM_WKS_COLUMNWIDTH, "Set the width of columns; hide or unhide them"},
    {IDM_WKS_NUMERICFORMAT, "Set how columns show numbers"},
    {IDM_WKS_ALIGNMENT, "Set how columns align text"},
    {IDM_WKS_SORT, "Sort rows according to key column"},
    {IDM_WKS_STATISTICS, "Compute statistics of the marked cells"},
    {IDM_WKS_TRANSFORM, "Fill a column from a formula"},
};

}  // namespace

StringTable WindowStrings() { return kStrings; }

}  // namespace varnholt::worksheet
