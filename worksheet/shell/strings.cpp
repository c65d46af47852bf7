/*
 * Holds the worksheet's texts in one constant table, each beside its id, and hands the table out
 * through EngineStrings. Reports name a text by its id and supply the arguments for its markers,
 * so a change to the markers of a text must be matched wherever that id is reported.
 */
#include "worksheet/shell/strings.h"

#include "runtime/locator.h"
#include "worksheet/formula/parser.h"

namespace varnholt::worksheet {
namespace {

// Markers are filled in by position and must suit the arguments: %s takes text, while %d and %x
// take whole numbers. Some messages come in pairs chosen by what there is to say:
// IDS_INTERNAL_ERROR has no marker and IDS_INTERNAL_ERROR_TEXT has one, and IDS_MATH_ERROR takes
// four arguments where IDS_MATH_ERROR_2 takes five. No space stands before the last marker of the
// math errors, because it receives either nothing or a row text that starts with a line break. The
// section and key entries are names to look up, so rewording them changes what is found.
constexpr StringResource kStrings[] = {
    {IDS_WRITING_FILE, "Writing Data File"},

    {IDS_CANNOT_OPEN, "Unable to open %s"},
    {IDS_READ_ABORTED, "Aborting read operation!\r\nPartial results stored in worksheet"},
    {IDS_FILE_OVERFLOW, "Overflow!\r\nNumbers in file too large for worksheet"},
    {IDS_FILE_CLIPPED, "Data in file clipped to limits of worksheet!"},
    {IDS_FOREIGN_FILE,
     "Original file was from another application.\r\n"
     "Information will be lost if saved under the same file name.\r\n%s"},
    {IDS_CANNOT_DELETE_BACKUP, "Unable to delete previous backup file!\r\n%s"},
    {IDS_CANNOT_RENAME_BACKUP, "Unable to rename backup file!\r\n%s"},
    {IDS_NO_CLIPBOARD, "Unable to open clipboard!"},
    {IDS_CLIPBOARD_GONE, "Clipboard data has disappeared!"},
    {IDS_CLIPBOARD_INCOMPATIBLE, "Incompatible clipboard format!"},
    {IDS_MULTIPLE_BLOCKS, "Cannot do that with multiple blocks!"},
    {IDS_REPLACE_DOCUMENT, "Replace worksheet document '%s' with file contents?"},

    {IDS_MISSING_EQUATION, "Missing equation!"},
    {IDS_MATH_ERROR, "MATH ERROR:  %s(%s)\r\n%s error%s"},
    {IDS_MATH_ERROR_2, "MATH ERROR:  %s(%s,%s)\r\n%s error%s"},
    {IDS_ILLEGAL_EXPRESSION, "Illegal expression!\r\n%s"},
    {IDS_CLOSE_PAREN_EXPECTED, "Close paren expected!\r\n%s"},
    {IDS_MISSING_ARGUMENT, "Missing function argument!\r\n%s"},
    {IDS_BAD_INTERVAL, "Incorrect variable interval!\r\n%s"},
    {IDS_TOO_COMPLEX, "Equation too complex!\r\n%s"},
    {IDS_INVALID_NUMBER, "Invalid number!\r\n%s"},
    {IDS_INVALID_COLUMN, "Invalid column variable!\r\n%s"},
    {IDS_NAME_EXPECTED, "Expected variable name.\r\n%s"},
    {IDS_UNDEFINED_VARIABLE, "Variable not defined.\r\n%s"},
    {IDS_INVALID_NAME, "Invalid column variable or function name!\r\n%s"},

    {IDS_TOO_MANY_DOCUMENTS, "Too many worksheet documents!"},
    {IDS_TOO_MANY_WINDOWS, "Too many worksheet windows!"},
    {IDS_CANNOT_DESTROY_DOCUMENT, "Failed to destroy worksheet document!"},
    {IDS_OUTSTANDING_DOCUMENTS, "Outstanding worksheets not freed: %d"},
    {IDS_INSUFFICIENT_MEMORY, "Insufficient memory:  %s"},
    {IDS_INTERNAL_ERROR, "Internal Error!"},
    {IDS_INTERNAL_ERROR_TEXT, "Internal Error!\n%s"},
    {IDS_TOO_MANY_CALLERS, "Instance table full"},
    {IDS_CANNOT_LOAD, "Unable to load %s"},
    {IDS_NO_LOCAL_MEMORY, "Out of local memory"},
    {IDS_NO_GLOBAL_MEMORY, "Out of global memory"},

    {IDS_MAKER_SECTION, kMakerSection},
    {IDS_DIRECTORY_KEY, kDirectoryKey},
    {IDS_FILTER_SECTION, "KT Worksheet Import Filters"},
    {IDS_LOADER_HELP, "VLILOAD.HLP"},
    {IDS_LOADER_NO_MEMORY, "Out of global memory"},
    {IDS_LOADER_NO_LOCAL_MEMORY, "Out of local memory"},
    {IDS_LOADER_NO_STRING, "Can't load string resource"},
    {IDS_LOADER_NO_FILTER_FILE, "Can't locate Worksheet Import Filter DLL"},
    {IDS_LOADER_CANNOT_LOAD, "Can't load Worksheet Import Filter DLL"},
    {IDS_LOADER_NO_EXPORT, "GetProcAddress failure for VLI_INFO"},
    {IDS_LOADER_INCOMPATIBLE, "Incompatible Worksheet Import Filter DLL"},
    {IDS_LOADER_NO_INSTANCE, "Can't establish Worksheet Import Filter caller instance"},
    {IDS_LOADER_NO_FILTERS, "No Worksheet Import Filters available"},
    {IDS_LOADER_DIALOG_ERROR, "Common Dialog Error: %x"},
};

}  // namespace

// The array has static storage and is never changed, so the table can be asked for at any time and
// repeatedly without its texts going away.
StringTable EngineStrings() { return kStrings; }

}  // namespace varnholt::worksheet
