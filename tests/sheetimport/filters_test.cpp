// What holds for all five filters.
#include "platform/kernel/fault_injection.h"
#include "tests/sheetimport/sheet_filter.h"

namespace varnholt::test {
namespace {

// One row for each filter, with what it reports of itself and a minimal file whose only cell is a
// 7 in A1. takes_any_file marks the filters for which every text is valid, so that their check
// cannot fail.
struct FilterCase {
    const char* library;
    uint16_t plugin_id;
    FileTypeCode file_type;
    std::string one_cell;
    bool takes_any_file;
};

const FilterCase kFilters[] = {
    {"VLIDAT3.DLL", 122, FileTypeCode::kData, "7", true},
    {"VLITXT3.DLL", 112, FileTypeCode::kText, "7", true},
    {"VLISLK3.DLL", 118, FileTypeCode::kSylk, "ID;P\nP;PGeneral\nC;K7\nE\n", false},
    {"VLILOT3.DLL", 119, FileTypeCode::kWks, Record(0, Words(0x0404)) + Record(0x0D, "\0", Words(0, 0, 7)),
     false},
    {"VLIXLS3.DLL", 113, FileTypeCode::kBiff3,
     Record(0x0209, Words(0, 0x10)) + Record(0x0243, Words(0)) + Record(0x0203, Words(0, 0, 0), 7.0), false},
};

// With IMPF_READ alone the filter must still find out the file type itself, since no check went
// before. The source size it reports is that of the whole image.
TEST(SheetFilters, NameThemselvesAndTheirSourceWithoutACheck) {
    for (const FilterCase& c : kFilters) {
        SCOPED_TRACE(c.library);
        SheetFilter filter(c.library);
        EXPECT_EQ(filter.info().plugin_id, c.plugin_id);
        EXPECT_EQ(filter.info().capability, 3);
        EXPECT_EQ(filter.ReadImage(c.one_cell, IMPF_READ), "A1=7");
        const BeginCellRecord begin = filter.begin;
        EXPECT_EQ(std::tuple(begin.plugin_id, begin.file_type, uint32_t{begin.source_size}),
                  std::tuple(c.plugin_id, c.file_type, c.one_cell.size()));
    }
}

TEST(SheetFilters, CheckTheFormat) {
    for (const FilterCase& c : kFilters) {
        SCOPED_TRACE(c.library);
        SheetFilter filter(c.library);
        // A check alone sends no records; otherwise the 7 would show in the line.
        EXPECT_EQ(filter.ReadFile(c.one_cell, IMPF_CHECK), "");
        EXPECT_EQ(filter.ReadFile("other", IMPF_CHECK), c.takes_any_file ? "" : "!5");
        if (c.takes_any_file) continue;
        EXPECT_EQ(filter.ReadFile("", IMPF_READ), "!13909");
        // One message comes from the failed check of "other" and one from reading the empty file,
        // which fails even though no check was asked for.
        EXPECT_THAT(filter.host.TakeMessageIds(), testing::ElementsAre(VLI_BAD_FORMAT, VLI_BAD_FORMAT));
    }
}

// Spreadsheet programs start the text they write with the byte-order mark of UTF-8.
TEST(SheetFilters, ReadATextTableAfterAByteOrderMark) {
    const struct {
        const char* library;
        const char* name;
        std::string text;
    } cases[] = {
        {"VLITXT3.DLL", "table.csv", "1,\"a\""},
        {"VLITXT3.DLL", "table.txt", "1\ta"},
        {"VLIDAT3.DLL", "table.dat", "1 a"},
        {"VLISLK3.DLL", "table.slk", "ID;P\nC;K1\nC;X2;K\"a\"\nE\n"},
    };
    // Left in place, the mark would become part of the first cell, making the 1 a text, or would
    // hide the ID that a SYLK file starts with.
    const std::string mark = "\xEF\xBB\xBF";
    for (const auto& c : cases) {
        SheetFilter filter(c.library);
        EXPECT_EQ(filter.ReadFile(mark + c.text, IMPF_CHECK | IMPF_READ, c.name), R"(A1=1 B1="a")") << c.name;
    }
    EXPECT_EQ(SheetFilter("VLITXT3.DLL").ReadImage(mark + "1\ta"), R"(A1=1 B1="a")");
}

TEST(SheetFilters, StopWhenTheHostRefusesARecord) {
    for (const FilterCase& c : kFilters) {
        SheetFilter filter(c.library);
        // The begin record uses up the one that is accepted. The cell is still written to the line
        // before its refusal, hence A1=7 in front of the error.
        filter.accepted_records = 1;
        EXPECT_EQ(filter.ReadFile(c.one_cell), "A1=7 !4") << c.library;
    }
}

TEST(SheetFilters, ReportEachFailedAllocation) {
    for (const FilterCase& c : kFilters) {
        SheetFilter filter(c.library);
        // Each round lets one more allocation succeed before one fails. When the fault is still
        // armed after an import, the import needed no further allocation and all points of failure
        // have been tried. The same filter serves each round, so a failed import must leave it fit
        // for the next.
        for (int successes = 0;; ++successes) {
            allocation_fault.FailAfter(successes);
            const std::string records = filter.ReadImage(c.one_cell, IMPF_READ);
            if (allocation_fault.IsArmed()) break;
            EXPECT_THAT(records, testing::EndsWith("!13903")) << c.library << successes;
        }
        // The last fault never struck and would otherwise hit the loading of the next filter.
        allocation_fault.Disarm();
    }
}

}  // namespace
}  // namespace varnholt::test
