// The part of the library's string table that belongs to the windows and their commands. The descriptions of
// the menu's items are in it too, under the items' ids.
#pragma once

#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {

enum : uint16_t {
    // The names of the operations that can be undone.
    IDS_OP_COLUMN_WIDTHS = 3601,
    IDS_OP_NUMERIC_FORMATS,
    IDS_OP_TEXT_ALIGNMENT,
    IDS_OP_SORT,
    IDS_OP_CLEAR = 3611,
    IDS_OP_PASTE,
    IDS_OP_INSERT,
    IDS_OP_DELETE,
    IDS_OP_CUT,
    IDS_OP_EDIT_CELL,
    IDS_OP_TRANSFORM = 3621,

    // The captions of the status window.
    IDS_SORTING = 3901,
    IDS_COMPUTING_STATISTICS = 3904,
    IDS_COMPUTING_TRANSFORM,
    IDS_STARTING_SORT,

    IDS_DELETE_MULTIPLE = 10001,
    IDS_INSERT_MULTIPLE,
    IDS_BAD_WIDTH,
    IDS_BAD_DIGITS,
    IDS_NOTHING_TO_DO,
    IDS_COPY_FAILED,
    IDS_NUMBER_TOO_LARGE,
    IDS_CONTINUE_WITHOUT_UNDO = 10028,
    IDS_TOO_MANY_MARKS = 10030,
    IDS_MARK_ONE_BLOCK,
    IDS_BAD_ROW,
    IDS_ROW_TOO_LARGE,
    IDS_BAD_DESTINATION,
    IDS_TRANSFORM_ABORTED,
    IDS_ROW_OVERFLOW,
    IDS_MATH_SUMMARY,
    IDS_NOTHING_TO_UNDO = 10056,
    IDS_SORT_ABORTED,
    IDS_BAD_SORT_COLUMN,
    IDS_BAD_SORT_ROW,
    IDS_NOTHING_TO_SORT,
    IDS_SORT_COLUMN_EMPTY,
};

StringTable WindowStrings();

}  // namespace varnholt::worksheet
