// The worksheet library, KTWKS3.DLL. A caller agrees on the version with WKSGETINFO, registers with WKSINIT
// and does everything else through the entry table that WKSINIT copies out.
//
// Rows and columns are counted from 0. An entry that is given a handle that is not live, or a null pointer
// that it needs, reports an internal error and answers its failure value.
#pragma once

#include "platform/windowing/messages.h"
#include "varnholt/plugin.h"

namespace varnholt {

inline constexpr char kWorksheetLibrary[] = "KTWKS3.DLL";
inline constexpr char kWorksheetInfoExport[] = "WKSGETINFO";
inline constexpr char kWorksheetInitExport[] = "WKSINIT";
inline constexpr uint16_t kWorksheetVersion = 3;

// A document, and a compiled equation.
enum HWKS : uint16_t {};
enum HEQUATION : uint16_t {};

inline constexpr int32_t kLastColumn = 255;
inline constexpr int32_t kLastRow = 0x3FFFFFFF;

// A number is a float, a text is terminated. kInvalid only answers a call that failed.
enum class CellKind : uint16_t { kInvalid, kNumber, kText, kEmpty };

// A block of cells, both ends included. In a notification a first row or column of -1 takes in the headings.
struct MarkRect {
    int32_t first_column = 0;
    int32_t first_row = 0;
    int32_t last_column = 0;
    int32_t last_row = 0;

    bool operator==(const MarkRect&) const = default;
};
static_assert(sizeof(MarkRect) == 16);

// A block around all the cells of a document. It may be larger than they need.
using UsedExtents = MarkRect;
inline constexpr UsedExtents kNoExtents{0x7FFFFFFF, 0x7FFFFFFF, -1, -1};

struct RowRange {
    int32_t first = 0;
    int32_t last = 0;

    bool operator==(const RowRange&) const = default;
};
static_assert(sizeof(RowRange) == 8);

struct ValueRange {
    float minimum = 0;
    float maximum = 0;

    bool operator==(const ValueRange&) const = default;
};
static_assert(sizeof(ValueRange) == 8);

struct ColumnStats {
    double count = 0;
    double mean = 0;
    double standard_deviation = 0;  // Of a sample.
};
static_assert(sizeof(ColumnStats) == 24);

struct ColumnPairRange {
    ValueRange a;
    ValueRange b;

    bool operator==(const ColumnPairRange&) const = default;
};
static_assert(sizeof(ColumnPairRange) == 16);

// What wksGetColumnInfo answers and, unless that is 0, writes.
enum class ColumnInfoQuery : uint16_t {
    kHasCells = 1,  // 1 when the column holds a cell.
    kCellRows,      // The same, and the RowRange of its cells.
    kValueRange,    // The count of its numbers and their ValueRange.
    kStatistics,    // The count and ColumnStats.
    kNumberCount,
    kValuesWithin,  // As kValueRange, of the numbers within the ValueRange that is passed in.
    kNumberRows,    // The count and the RowRange of the numbers.
};

// What WksCommand writes about the rows in which both columns hold a number.
enum class ColumnPairQuery : uint16_t {
    kValueRanges = 3,  // A ColumnPairRange.
    kNumberRows = 7,   // A RowRange.
};

// The type of a document's file. Only the first two are written.
enum DataFileType : uint16_t {
    kNoFileType = 0,
    kAsciiFile = 'A',
    kSylkFile = 'B',
    kLotusFile = 'C',
    kExcelFile = 'D',
    kTextFile = 'E',
};

// The flag of wksCreateWindow.
inline constexpr uint16_t kWindowMaximized = 0x1;

// The flags of wksLoadFile and wksQueryLoadFile.
enum : uint16_t {
    kReuseDocument = 0x2,   // Take a document of this caller that holds the file already.
    kAskBeforeReuse = 0x8,  // Offer to read the file into that document again.
};

// The answers of wksSaveFile and wksQuerySaveFile.
enum : int16_t { kSaved = 1, kSaveCancelled = 0, kSaveDeclined = -1, kSaveFailed = -2, kSaveBadHandle = -3 };

// The error codes of CreateEquation.
enum : uint16_t {
    kEquationNoMemory = 1,
    kEquationNoStructure,
    kEquationBadNames,
    kEquationBadFormula,
    kEquationNoDestination,
};

// The room that the text buffers of the equation entries must have.
inline constexpr size_t kEquationTextSize = 160;

enum class MathErrorKind : int16_t {
    kNone = 0,

    // Of a function.
    kDomain = 1,
    kSingularity,
    kOverflowRange,
    kUnderflowRange,

    // Of the arithmetic.
    kInvalidNumber = 129,
    kDivideByZero = 131,
    kOverflow,
};

#pragma pack(push, 2)
struct MathErrorRecord {
    MathErrorKind kind{};
    uint16_t operation = 0;  // The library's reference to the name of what failed.
    double first_argument = 0;
    double second_argument = 0;
    double result = 0;
};
#pragma pack(pop)
static_assert(sizeof(MathErrorRecord) == 28);

// A caller that only reads and saves files may leave all the windows 0.
struct WksInitRequest {
    uint16_t reserved = 0;
    HINSTANCE instance{};  // Names the caller in later calls.
    HWND mdi_client{};     // The parent of the document windows.
    HWND frame{};          // Gets the WKSM_ notifications.
    HWND dialog_owner{};
    uint8_t unused[4] = {};
    const char* application_name =
        nullptr;  // The worksheet's section of the profile, and its boxes' caption.
    const char* profile_path = nullptr;
    MessageCallback callback = nullptr;
    HACCEL accelerators{};                 // Out: the worksheet's accelerator table.
    const char* import_options = nullptr;  // Handed to the import filter with each file that is read.
};

struct WksEntryTable {
    // Ends a caller. Answers 1, 2 when documents of it had to be destroyed, or 0.
    int16_t (*wksDone)(HINSTANCE caller);

    // An empty document with one lock, or 0.
    HWKS (*wksCreate)(HINSTANCE caller);

    // Releases a lock, and destroys the document and its windows when none is left. These three answer the
    // lock count afterwards, and -1 for a bad handle.
    int16_t (*wksDestroy)(HWKS hWks);
    int16_t (*wksLock)(HWKS hWks);
    int16_t (*wksUnlock)(HWKS hWks);

    // A document window, which holds a lock while it lives. `rect` may be null.
    HWND (*wksCreateWindow)(HWKS hWks, const RECT* rect, uint16_t flags);

    // Releases one more lock than the window's own.
    BOOL (*wksDestroyWindow)(HWND window);

    // Shows another document in a window.
    BOOL (*wksAssociate)(HWND window, HWKS hWks);

    // Neither repaints nor notifies. `data` is not read for an empty cell.
    BOOL (*wksSetCell)(HWKS hWks, int32_t row, int32_t column, const void* data, CellKind kind);

    // Copies a number if it fits, and as much of a text as does.
    CellKind (*wksGetCell)(HWKS hWks, int32_t row, int32_t column, void* buffer, int16_t size);

    // The cell as its column shows it. Answers 0 for an empty one.
    BOOL (*wksGetFormattedCell)(HWKS hWks, int32_t row, int32_t column, char* buffer, int16_t size);
    void (*WksGetUsedLimits)(HWKS hWks, UsedExtents* extents);

    // Both copy the document's path and answer the length copied. Without a file the first gives an empty
    // text and the second a name such as "Sheet1".
    int16_t (*wksGetFileName)(HWKS hWks, char* buffer, int16_t size);
    int16_t (*wksGetDocName)(HWKS hWks, char* buffer, int16_t size);
    int32_t (*wksGetColumnInfo)(HWKS hWks, ColumnInfoQuery query, int32_t column, void* out);

    // One of the library's strings, such as the description of a command under the command's id.
    int16_t (*wksLoadString)(uint16_t id, char* buffer, int16_t size);

    // Read a given file, or those that the user chooses. Answer a document with a lock for the caller, or 0.
    // `owner` may be 0 only for a caller that registered without a frame.
    HWKS (*wksLoadFile)(HINSTANCE caller, HWND owner, const char* path, uint16_t flags);
    HWKS (*wksQueryLoadFile)(HINSTANCE caller, HWND owner, uint16_t flags);

    // Saves under `path`, or with null under the document's own. The Save As dialog comes up unless the
    // document is of a type that is written. Answers kSaved, kSaveFailed or kSaveBadHandle.
    int16_t (*wksSaveFile)(HWND owner, HWKS hWks, const char* path);

    // Offers to save a modified document. Answers its DataFileType when it is saved or needs no saving.
    int16_t (*wksQuerySaveFile)(HWND owner, HWKS hWks);

    // Compiles "destination = expression" over names that are separated by blanks. After a failure the answer
    // is 0, with an error code and a text; either pointer may be null.
    HEQUATION (*CreateEquation)(const char* text, const char* names, uint16_t* error_code, char* error_text);
    BOOL (*Destroy)(HEQUATION hEquation);

    // `values` has one element for each name. The destination's gets the result, or the largest double after
    // a math error, and then the answer is 0.
    BOOL (*Evaluate)(HEQUATION hEquation, double* values);

    // The latest math error. Its text is given once, and only when the latest evaluation failed. Either
    // pointer may be null.
    MathErrorKind (*GetEvalError)(HEQUATION hEquation, char* text, MathErrorRecord* record);

    // Answers the count of the rows in which both columns hold a number.
    int32_t (*WksCommand)(ColumnPairQuery code, HWKS hWks, int32_t column_a, int32_t column_b, void* out);
    BOOL (*wksIsDirty)(HWKS hWks);

    // Answers how many of the document's windows were stored.
    int16_t (*wksGetWindows)(HWKS hWks, HWND* windows, int16_t capacity);

    UnusedSlot unused[24];
};
static_assert(kSlotCount<WksEntryTable> == 51);

using WksGetInfoEntry = BOOL(VersionRequest* request);
using WksInitEntry = BOOL(WksInitRequest* request, WksEntryTable* table);

// What the caller's frame window is told.
enum : uint16_t {
    WKSM_WNDCREATED = WM_USER + 3000,    // wparam: the document; lparam: its window.
    WKSM_WNDDESTROYED = WM_USER + 3001,  // The same.
    WKSM_WNDACTIVATE = WM_USER + 3002,   // wparam: whether it is active; lparam: the window and the document.
    WKSM_CELLSCHANGED = WM_USER + 3004,  // wparam: the document; lparam: a MarkRect, or null for all cells.
    WKSM_SETMENU = WM_USER + 3006,  // Posted. wparam: a module; lparam: its menu, or 0 for the caller's own.
    WKSM_MODALID = WM_USER + 3007,  // wparam: the id of a dialog or message before it shows, 0 afterwards.
    WKSM_WNDREASSOCIATED = WM_USER + 3008,  // wparam: the document shown before; lparam: the window.

    // From the host to a document window. wparam: one of its children. Answers a help id.
    WKSM_GETHELPID = WM_USER + 3011,
};

enum : uint16_t {
    kWksHelpCell = 10190,
    kWksHelpEditLine = 10191,
    kWksHelpReferenceBox = 10192,
    kWksHelpColumnHeading = 10194,
    kWksHelpRowHeading = 10195,
    kWksHelpCorner = 10196,
};

// The library's menu resource.
inline constexpr uint16_t kWorksheetMenu = 102;

// The menu's popups and commands. The host passes a command on to the active document window, except
// IDM_WKS_EXIT, which is its own to carry out.
enum : uint16_t {
    IDM_WKS_FILE = 10101,
    IDM_WKS_EDIT,
    IDM_WKS_OPTIONS,
    IDM_WKS_COMPUTE,

    IDM_WKS_NEW = 10121,
    IDM_WKS_OPEN,
    IDM_WKS_MERGE,
    IDM_WKS_SAVE,
    IDM_WKS_SAVEAS,
    IDM_WKS_EXIT,

    IDM_WKS_UNDO = 10131,
    IDM_WKS_CUT,
    IDM_WKS_COPY,
    IDM_WKS_PASTE,
    IDM_WKS_CLEAR,
    IDM_WKS_DELETE,
    IDM_WKS_INSERT,
    IDM_WKS_GOTO,  // Has a description, but no item.
    IDM_WKS_PASTESPECIAL,

    IDM_WKS_COLUMNWIDTH = 10141,
    IDM_WKS_NUMERICFORMAT,
    IDM_WKS_ALIGNMENT,
    IDM_WKS_SORT,

    IDM_WKS_STATISTICS = 10151,
    IDM_WKS_TRANSFORM,
};

}  // namespace varnholt
