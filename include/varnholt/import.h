// What the worksheet import filters and the graphics import filters have in common: the request that starts
// an import, its results and the entry tables.
#pragma once

#include "varnholt/plugin.h"

namespace varnholt {

inline constexpr char kSheetImportExport[] = "VLI_INFO";
inline constexpr uint16_t kSheetImportVersion = 3;
inline constexpr uint16_t kSheetImportFamily = 7;

inline constexpr char kGraphicsImportExport[] = "KTI_INFO";
inline constexpr uint16_t kGraphicsImportVersion = 2;
inline constexpr uint16_t kGraphicsImportFamily = 6;

enum : uint16_t {
    IMPF_CHECK = 0x01,  // Test first that the source has the filter's format.
    IMPF_READ = 0x02,
    IMPF_WAITCURSOR = 0x04,
    IMPF_STATUS = 0x08,
    IMPF_DISABLEOWNER = 0x10,
    IMPF_PUMP = 0x20,  // Dispatch all waiting messages between records.
    IMPF_OPTIONS = 0x40,
    IMPF_PROJECTION = 0x80,  // Offer the choice of projection in the options dialog.
};

// One of the values below, or the string id of a message that has been reported.
using ImportResult = uint16_t;

enum : ImportResult {
    IMPR_DONE = 1,
    IMPR_OPTIONSCANCELLED = 2,
    IMPR_CANCELLED = 3,
    IMPR_REFUSED = 4,
    IMPR_WRONGTYPE = 5,
    IMPR_BADINSTANCE = 6,
    IMPR_CANTOPEN = 7,  // Not reported.
};

// One running import. The host only hands it back to the filter's services.
class ImportContext;

struct HostCallbackTable;
struct LineAttributes;

struct ImportRequest {
    uint16_t flags = 0;
    const char* file_name = nullptr;  // Also names a memory image, in messages.
    const HostCallbackTable* callbacks = nullptr;
    uintptr_t host_data = 0;        // Handed back with each record.
    const char* options = nullptr;  // Key=value pairs separated by commas.
};

// The slots that both families have. The host passes its own copy of the filter's whole table with each
// request, in which it has replaced the callbacks that it serves.
struct HostCallbackTable {
    CreateInstanceEntry* CreateCallerInstance;
    DestroyInstanceEntry* DestroyCallerInstance;
    PluginInfoEntry* GetInfo;
    ImportResult (*ImportFile)(CallerInstance* instance, const ImportRequest* request);

    // With a null image the named file is read.
    ImportResult (*ImportData)(CallerInstance* instance, const ImportRequest* request, const char* image,
                               uint32_t size);

    // Callback: takes a CellRecord or a DrawingRecord; answering 0 stops the import.
    BOOL (*OutputCallback)(const void* record, uintptr_t host_data);

    // Answers the status dialog, or 0 when there is none.
    HWND (*SetStatusText)(ImportContext* context, const char* text);

    // Callback: called as each of the filter's dialogs opens; answer 0 after setting the focus.
    BOOL (*DialogInitCallback)(HWND dialog, ImportContext* context);
};

struct SheetImportEntryTable : HostCallbackTable {
    UnusedSlot unused[8];
};
static_assert(kSlotCount<SheetImportEntryTable> == 16);

// A colour as the drawing records hold it.
struct BgrColour {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;

    bool operator==(const BgrColour&) const = default;
};
static_assert(sizeof(BgrColour) == 3);

constexpr BgrColour BgrColourOf(COLORREF colour) {
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
}
constexpr COLORREF ColorRefOf(BgrColour colour) { return RGB(colour.red, colour.green, colour.blue); }

enum : uint16_t { kLineSampleBegin = 0, kLineSampleEnd = 1, kLineSampleDraw = 2 };

struct ImportEntryTable : HostCallbackTable {
    // Callbacks: let the user edit the value in place, and answer whether it was changed.
    BOOL (*LineAttributeDialog)(HWND owner, LineAttributes* attributes);
    BOOL (*ColorDialog)(HWND owner, BgrColour* colour);

    // Answers whether the status dialog exists now.
    BOOL (*ShowStatusDialog)(ImportContext* context);

    // Answers whether the owner window was disabled before.
    BOOL (*EnableHostWindow)(ImportContext* context, BOOL enable);
    void (*SetMessagePump)(ImportContext* context, BOOL on);

    // Callback: draws a sample of a line in an options dialog.
    BOOL (*DrawLineSample)(uint16_t code, HWND window, HDC dc, const RECT* rect,
                           const LineAttributes* attributes);

    UnusedSlot unused[7];
};
static_assert(kSlotCount<ImportEntryTable> == 21);

#pragma pack(push, 1)
struct DrawingPoint {
    double x = 0;
    double y = 0;

    bool operator==(const DrawingPoint&) const = default;
};

// Left, top, right and bottom, with y pointing up.
struct ExtentRect {
    double min_x = 0;
    double max_y = 0;
    double max_x = 0;
    double min_y = 0;

    bool operator==(const ExtentRect&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(DrawingPoint) == 16);
static_assert(sizeof(ExtentRect) == 32);

}  // namespace varnholt
