// The record ids of Excel's binary interchange file format, versions 2 to 5. A record whose layout changed
// got a new id, so it is the id that tells the layout; only BIFF5's FORMULA went back to the id of BIFF2.
#pragma once

#include <cstdint>

namespace varnholt::sheetimport::biff {

enum RecordId : uint16_t {
    kDimensions2 = 0x0000,
    kBlank2 = 0x0001,
    kInteger2 = 0x0002,
    kNumber2 = 0x0003,
    kLabel2 = 0x0004,
    kBoolErr2 = 0x0005,
    kFormula = 0x0006,
    kString2 = 0x0007,
    kBof2 = 0x0009,
    kEof = 0x000A,
    kFormat2 = 0x001E,
    kDateSystem = 0x0022,
    kColumnWidth2 = 0x0024,
    kFilePass = 0x002F,
    kXf2 = 0x0043,
    kIxfe = 0x0044,
    kColumnInfo = 0x007D,
    kBoundSheet = 0x0085,
    kStandardWidth = 0x0099,
    kGcw = 0x00AB,
    kMulRk = 0x00BD,
    kRichString = 0x00D6,
    kXf5 = 0x00E0,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kFormula3 = 0x0206,
    kString = 0x0207,
    kBof3 = 0x0209,
    kXf3 = 0x0243,
    kRk = 0x027E,
    kFormula4 = 0x0406,
    kBof4 = 0x0409,
    kFormat4 = 0x041E,
    kXf4 = 0x0443,
    kBof5 = 0x0809,
};

// The start of every BOF record's body.
struct Bof {
    uint16_t version;
    uint16_t document_type;
};

inline constexpr uint16_t kVersion8 = 0x0600;

enum DocumentType : uint16_t { kWorkbookGlobals = 0x05, kWorksheet = 0x10, kChart = 0x20 };

}  // namespace varnholt::sheetimport::biff
