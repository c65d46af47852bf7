// The records that a worksheet import filter sends: one CR_BEGIN, then cells and column formats, then one
// CR_END unless the import stopped early. A record and its text are good during the callback only.
#pragma once

#include "varnholt/import.h"

namespace varnholt {

enum CellRecordType : uint16_t { CR_BEGIN, CR_END, CR_NUMBER, CR_TEXT, CR_EMPTY, CR_COLUMNFORMAT };

enum class FileTypeCode : uint16_t {
    kData = 1,
    kText,
    kSylk,
    kOwnSylk,  // Written by the worksheet.
    kWk1,
    kWks,
    kBiff2,
    kBiff3,
    kBiff4,
    kBiff5,
    kWk3,
    kWk4,
};

// Which fields of a column format are valid.
using ColumnFormatFlags = uint16_t;

enum : ColumnFormatFlags {
    CFF_ATTRIBUTES = 0x02,  // Always set.
    CFF_WIDTH = 0x04,
    CFF_KIND = 0x08,
    CFF_DIGITS = 0x10,
    CFF_ALIGNMENT = 0x20,
    CFF_THOUSANDS = 0x40,  // Thousands separators are on.
};

enum class NumberFormatKind : uint16_t { kDefault, kFixed, kExponential, kGeneral, kPercent, kCurrency };
enum class ColumnAlignment : uint16_t { kDefault, kLeft, kCentre, kRight };

#pragma pack(push, 2)
// All there is of CR_END and CR_EMPTY, and the start of the other records.
struct CellRecord {
    CellRecordType type = CR_END;
    int32_t row = 0;  // Counted from 0; -1 in a column format.
    int32_t column = 0;
    uint32_t source_position = 0;
    uint8_t reserved[34] = {};
};

struct BeginCellRecord : CellRecord {
    uint16_t plugin_id = 0;
    ImportContext* context = nullptr;
    uint32_t source_size = 0;
    FileTypeCode file_type{};
};

struct NumberCellRecord : CellRecord {
    double value = 0;
};

struct TextCellRecord : CellRecord {
    const char* text = nullptr;
};

struct ColumnFormat {
    ColumnFormatFlags flags = CFF_ATTRIBUTES;
    uint16_t width = 0;  // In characters.
    NumberFormatKind kind{};
    uint16_t digits = 0;
    ColumnAlignment alignment{};

    bool operator==(const ColumnFormat&) const = default;
};

struct ColumnFormatRecord : CellRecord {
    ColumnFormat format;
};
#pragma pack(pop)

static_assert(sizeof(CellRecord) == 48);
static_assert(sizeof(NumberCellRecord) == 56);
static_assert(sizeof(ColumnFormatRecord) == 58);

}  // namespace varnholt
