/*
 * Calls the library's exported entries directly, as a calling program would, and checks both what
 * they return and what they report. The fixture loads the library for one caller, whose reports
 * the host collects; TakeMessageIds empties that list, so successive checks in a test do not mix.
 * The tests cover document locks and callers, bad handles, addresses and buffers, the column
 * queries, and equations from compiling to their errors.
 */
#include <cfloat>
#include <cmath>

#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "tests/worksheet/loaded_worksheet.h"
#include "worksheet/shell/strings.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class WorksheetEntries : public testing::Test {
  protected:
    TestHost host;
    // Built from host, so it has to be declared after it; it is also destroyed first, while host
    // still exists.
    LoadedWorksheet wks{host};
};

TEST_F(WorksheetEntries, AgreeOnTheVersionAndAnnounceIt) {
    auto* get_info = wks.library().Find<WksGetInfoEntry>(kWorksheetInfoExport);
    VersionRequest request{2};
    EXPECT_FALSE(get_info(&request));
    // A refused request comes back with the version that the library grants, and asking again for
    // exactly that one succeeds.
    request.requested_version = request.granted_version;
    EXPECT_TRUE(get_info(&request));

    const ReportedMessage& notice = host.version_notices.at(0);
    EXPECT_THAT(notice.text, StartsWith("Version: 2.08\r\n/"));
    EXPECT_EQ(std::tuple(notice.flags, notice.plugin_id, notice.family_code, notice.module_name),
              std::tuple(0x8004, 100, 2, "KTWKS"));
    // Room for eight characters and the terminator, so the longer string is cut to "Internal" and
    // the count leaves out the terminator.
    char text[9];
    EXPECT_EQ(wks->wksLoadString(IDS_INTERNAL_ERROR, text, sizeof text), 8);
    EXPECT_STREQ(text, "Internal");
}

TEST_F(WorksheetEntries, DestroyADocumentWithItsLastLock) {
    const HWKS document = wks.Create();
    // Creating a document gives it one lock, so this makes two. Each wksDestroy takes one away and
    // returns what is left, and the document goes at 0.
    EXPECT_EQ(wks->wksLock(document), 2);
    EXPECT_EQ(wks->wksDestroy(document), 1);
    EXPECT_EQ(wks->wksDestroy(document), 0);
    EXPECT_THAT(host.messages, IsEmpty());

    char name[8];
    EXPECT_EQ(wks->wksGetDocName(wks.Create(), name, sizeof name), 6);
    // The number in the name goes on counting although the first document is gone.
    EXPECT_STREQ(name, "Sheet2");
    EXPECT_EQ(wks->wksGetDocName(wks.Create(), name, 4), 3);
    EXPECT_EQ(wks->wksLock(document), -1);
}

TEST_F(WorksheetEntries, ServeEachCallerApart) {
    // The callback is a plain function pointer and cannot capture, so the list has to be static.
    // Clearing it keeps a repeated run from seeing older entries.
    static std::vector<uint16_t> second_callers_messages;
    second_callers_messages.clear();
    WksInitRequest second = wks.request();
    second.instance = HINSTANCE{7001};
    second.callback = [](const MessageRecord* record) -> uint16_t {
        second_callers_messages.push_back(record->string_id);
        return MSGR_CONTINUE;
    };
    const HWKS kept = wks.Create("1");
    // Switches to another task, so that the second caller registers apart from the first.
    Settings().task = HTASK{2};
    ASSERT_TRUE(wks.Init(second));
    wks->wksLock(wks->wksCreate(second.instance));
    // One document is still open, so the answer is 2, and the report about it goes to the second
    // caller's own callback.
    EXPECT_EQ(wks->wksDone(second.instance), 2);
    EXPECT_THAT(second_callers_messages, ElementsAre(0, IDS_OUTSTANDING_DOCUMENTS));

    Settings().task = HTASK{1};
    EXPECT_EQ(wks.Dump(kept), "1");
    // This instance has signed off, so it can create nothing more; the report reaches the caller
    // that is still registered.
    EXPECT_FALSE(wks->wksCreate(second.instance));
    EXPECT_EQ(host.messages.at(0).text, "wksCreate - Call WksInitialize first");
    wks->wksDestroy(kept);
    // With its document destroyed the caller leaves with 1. A second call finds nothing to end and
    // gives 0.
    EXPECT_EQ(wks->wksDone(kCaller), 1);
    EXPECT_EQ(wks->wksDone(kCaller), 0);
}

TEST_F(WorksheetEntries, RefuseAStaleHandleWithTwoReports) {
    const HWKS stale = wks.Create();
    wks->wksDestroy(stale);
    char out[32] = "unset";
    // Checks the failure value and the pair of reports: the general one first, then one whose text
    // starts with the entry's name. Taking the ids empties the list for the next call. A failed
    // ASSERT leaves only this lambda, so the remaining entries are still tried.
    const auto expect = [&](auto answer, int failure, const std::string& entry) {
        EXPECT_EQ(static_cast<int>(answer), failure) << entry;
        ASSERT_EQ(host.messages.size(), 2) << entry;
        EXPECT_THAT(host.messages[1].text, StartsWith(entry + " - "));
        EXPECT_EQ(std::pair(host.messages[0].flags, host.messages[1].flags),
                  (std::pair<uint16_t, uint16_t>(0xA001, 0x8003)));
        EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_INTERNAL_ERROR, 0));
    };
    expect(wks->wksDestroy(stale), -1, "wksDestroy");
    expect(wks->wksUnlock(stale), -1, "wksUnlock");
    expect(wks->wksIsDirty(stale), 0, "wksIsDirty");
    expect(wks->wksSetCell(stale, 0, 0, out, CellKind::kText), 0, "wksSetCell");
    expect(wks->wksGetCell(stale, 0, 0, out, sizeof out), 0, "wksGetCell");
    expect(wks->wksGetFormattedCell(stale, 0, 0, out, sizeof out), 0, "wksGetFormattedCell");
    expect(wks.Extents(stale).last_row, -1, "WksGetUsedLimits");
    expect(wks->wksGetFileName(stale, out, sizeof out), 0, "wksGetFileName");
    expect(wks->wksGetColumnInfo(stale, ColumnInfoQuery::kCellRows, 0, out), 0, "wksGetColumnInfo");
    expect(wks->WksCommand(ColumnPairQuery::kNumberRows, stale, 0, 1, out), 0, "WksCommand");
    expect(wks->wksSaveFile({}, stale, nullptr), kSaveBadHandle, "wksSaveFile");
    expect(wks->wksQuerySaveFile({}, stale), kSaveBadHandle, "wksQuerySaveFile");
    expect(wks->wksLoadFile(kCaller, {}, nullptr, 0), 0, "wksLoadFile");
}

TEST_F(WorksheetEntries, ReportThatNoWindowCanBeMadeForACallerWithoutWindows) {
    const HWKS document = wks.Create();
    EXPECT_FALSE(wks->wksCreateWindow(document, nullptr, 0));
    EXPECT_FALSE(wks->wksAssociate(HWND{1}, document));
    EXPECT_FALSE(wks->wksDestroyWindow(HWND{1}));
    std::vector<std::string> texts;
    for (const ReportedMessage& message : host.messages) texts.push_back(message.text);
    // Other reports may come in between, so the three texts only have to be among them.
    EXPECT_THAT(texts, testing::IsSupersetOf({"wksCreateWindow - classes were not registered",
                                              "wksAssociate - classes were not registered",
                                              "wksDestroyWindow - classes were not registered"}));
    // The document made above is still there, hence 2 and not 1.
    EXPECT_EQ(wks->wksDone(kCaller), 2);
}

TEST_F(WorksheetEntries, RefuseBadAddressesAndBuffers) {
    const HWKS document = wks.Create();
    char out[32] = "x";
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {kLastRow + 1, 0}, {0, kLastColumn + 1}}) {
        EXPECT_FALSE(wks->wksSetCell(document, row, column, out, CellKind::kText));
        EXPECT_EQ(wks->wksGetCell(document, row, column, out, sizeof out), CellKind::kInvalid);
        // A nonzero column marks the cases where the column is at fault, as in {0, -1}. There the
        // refused write reports a different id from the refused read; for a bad row both ids are
        // the same.
        EXPECT_THAT(host.TakeMessageIds(),
                    ElementsAre(column ? IDS_INTERNAL_ERROR_TEXT : IDS_INTERNAL_ERROR, IDS_INTERNAL_ERROR));
    }
    EXPECT_FALSE(wks->wksSetCell(document, 0, 0, nullptr, CellKind::kNumber));
    EXPECT_FALSE(wks->wksSetCell(document, 0, 0, out, CellKind{9}));
    EXPECT_FALSE(wks->wksGetFormattedCell(document, 0, 0, nullptr, 8));
    EXPECT_FALSE(wks->wksGetColumnInfo(document, ColumnInfoQuery{8}, 0, out));
    EXPECT_FALSE(wks->wksGetColumnInfo(document, ColumnInfoQuery::kHasCells, 256, out));
    EXPECT_FALSE(wks->wksGetColumnInfo(document, ColumnInfoQuery::kValueRange, 0, nullptr));
    EXPECT_FALSE(wks->WksCommand(ColumnPairQuery::kNumberRows, document, 0, -1, out));
    EXPECT_FALSE(wks->wksGetDocName(document, out, 0));
    // Each of the eight calls since the loop reports exactly once.
    EXPECT_EQ(host.TakeMessageIds(), std::vector<uint16_t>(8, IDS_INTERNAL_ERROR));
    // None of the refused writes may mark the document as modified.
    EXPECT_FALSE(wks->wksIsDirty(document));

    // With this setting in place the report carries the reason as text.
    WritePrivateProfileString(kApplicationName, "bug", "1", kWinIni);
    wks->wksSetCell(document, -1, 0, out, CellKind::kText);
    EXPECT_EQ(host.messages.at(0).text, "SetCell: Invalid row\r\n");
}

TEST_F(WorksheetEntries, CopyOnlyWhatFitsTheBuffer) {
    const HWKS document = wks.Create("1234.5|text");
    EXPECT_TRUE(wks->wksIsDirty(document));
    char out[5] = "....";
    // A number is copied whole or not at all: a float needs four bytes, so with three the buffer
    // keeps its dots. The kind of the cell is returned all the same.
    EXPECT_EQ(wks->wksGetCell(document, 0, 0, out, 3), CellKind::kNumber);
    EXPECT_EQ(wks->wksGetCell(document, 0, 1, out, 0), CellKind::kText);
    EXPECT_EQ(wks->wksGetCell(document, 0, 2, out, 5), CellKind::kEmpty);
    EXPECT_STREQ(out, "....");
    // Text, unlike a number, is cut to fit: three bytes take "te" and the terminator.
    wks->wksGetCell(document, 0, 1, out, 3);
    EXPECT_STREQ(out, "te");
    EXPECT_TRUE(wks->wksGetFormattedCell(document, 0, 0, out, 4));
    EXPECT_STREQ(out, "123");
    float number = 0;
    wks->wksGetCell(document, 0, 0, &number, sizeof number);
    // The comparison can be exact because 1234.5 has an exact float representation.
    EXPECT_EQ(number, 1234.5);
}

TEST_F(WorksheetEntries, SummariseColumns) {
    using enum ColumnInfoQuery;
    // Column 0 has a heading, the numbers 3, 1, 5 and 2, and a blank in row 3. Column 1 has
    // numbers in rows 0, 2 and 4 only, so the two columns share numbers just in rows 2 and 4.
    const HWKS document = wks.Create("head|7\n3|\n1|20\n\n5|10\n2|x");
    // Takes the record by value, so each query fills its own copy, which is returned beside the
    // answer.
    const auto query = [&](ColumnInfoQuery which, auto record) {
        const int32_t answer = wks->wksGetColumnInfo(document, which, 0, &record);
        return std::pair(answer, record);
    };
    EXPECT_EQ(query(kCellRows, RowRange{}), std::pair(1, RowRange{0, 5}));
    EXPECT_EQ(query(kNumberRows, RowRange{}), std::pair(4, RowRange{1, 5}));
    EXPECT_EQ(query(kValueRange, ValueRange{}), std::pair(4, ValueRange{1, 5}));
    // The record is input and output: the limits 2 and 4 take in the values 3 and 2, and come back
    // narrowed to 2 and 3.
    EXPECT_EQ(query(kValuesWithin, ValueRange{2, 4}), std::pair(2, ValueRange{2, 3}));
    // With no value inside the limits, the record keeps them.
    EXPECT_EQ(query(kValuesWithin, ValueRange{8, 9}), std::pair(0, ValueRange{8, 9}));
    const ColumnStats stats = query(kStatistics, ColumnStats{}).second;
    EXPECT_EQ(std::pair(stats.count, stats.mean), std::pair(4.0, 2.75));
    // The squares add up to 39, less 4 * 2.75 * 2.75 = 30.25, which leaves 8.75; the divisor is
    // the count less one.
    EXPECT_DOUBLE_EQ(stats.standard_deviation, std::sqrt(8.75 / 3));
    EXPECT_EQ(wks->wksGetColumnInfo(document, kNumberCount, 1, nullptr), 3);
    EXPECT_EQ(wks->wksGetColumnInfo(document, kHasCells, 2, nullptr), 0);

    ColumnPairRange ranges;
    RowRange rows;
    EXPECT_EQ(wks->WksCommand(ColumnPairQuery::kValueRanges, document, 0, 1, &ranges), 2);
    // Only rows with a number in both columns count: (1, 20) and (5, 10). The 3 and the 7 have no
    // partner, and the 2 stands beside a text.
    EXPECT_EQ(ranges, (ColumnPairRange{{1, 5}, {10, 20}}));
    EXPECT_EQ(wks->WksCommand(ColumnPairQuery::kNumberRows, document, 0, 1, &rows), 2);
    EXPECT_EQ(rows, (RowRange{2, 4}));
}

TEST_F(WorksheetEntries, KeepACellThatThereIsNoMemoryToReplace) {
    const HWKS document = wks.Create("1");
    allocation_fault.FailAfter(0);
    EXPECT_FALSE(wks->wksSetCell(document, 0, 0, "text", CellKind::kText));
    // A fault strikes once, so it is armed again before each call that is meant to fail.
    allocation_fault.FailAfter(0);
    EXPECT_FALSE(wks->wksCreate(kCaller));
    allocation_fault.FailAfter(0);
    EXPECT_FALSE(wks.Init(wks.request()));
    EXPECT_THAT(host.TakeMessageIds(),
                ElementsAre(IDS_NO_GLOBAL_MEMORY, IDS_NO_LOCAL_MEMORY, IDS_INSUFFICIENT_MEMORY));
    EXPECT_EQ(wks.Dump(document), "1");
}

TEST_F(WorksheetEntries, EvaluateAnEquationAndTellItsErrorOnce) {
    // The list of names sets the order of the values: a, y, x2. Case and extra blanks do not
    // matter. With a = 1 and x2 = 4 the result is 1/4 + log(1) = 0.25, stored in the place of y.
    const HEQUATION equation = wks->CreateEquation("Y = a / x2 + log(a)", " a  y X2", nullptr, nullptr);
    double values[] = {1, 0, 4};
    EXPECT_TRUE(wks->Evaluate(equation, values));
    EXPECT_EQ(values[1], 0.25);

    char text[kEquationTextSize];
    values[2] = 0;
    EXPECT_FALSE(wks->Evaluate(equation, values));
    // The failed division leaves the largest double as the result and not an infinity.
    EXPECT_EQ(values[1], DBL_MAX);
    MathErrorRecord record;
    EXPECT_EQ(wks->GetEvalError(equation, text, &record), MathErrorKind::kDivideByZero);
    EXPECT_STREQ(text, "MATH ERROR:  Divide(1,0)\r\nDivide by 0 error");
    EXPECT_EQ(double{record.result}, DBL_MAX);
    // Asking again still gives the kind of error, but the text is handed out only once.
    EXPECT_EQ(wks->GetEvalError(equation, text, nullptr), MathErrorKind::kDivideByZero);
    EXPECT_STREQ(text, "");

    // Equal values make the quotient 1, so the logarithm of a negative number is the one error
    // left.
    values[0] = values[2] = -2.5;
    wks->Evaluate(equation, values);
    wks->GetEvalError(equation, text, nullptr);
    EXPECT_STREQ(text, "MATH ERROR:  log(-2.5)\r\nArgument domain error");

    double not_a_number[] = {0, NAN};
    EXPECT_FALSE(wks->Evaluate(wks->CreateEquation("y = x", "y x", nullptr, nullptr), not_a_number));

    EXPECT_TRUE(wks->Destroy(equation));
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_FALSE(wks->Evaluate(equation, values));
    EXPECT_FALSE(wks->Destroy({}));
    // The failed Evaluate has already reported, so this text is the second in the list.
    EXPECT_EQ(host.messages.at(1).text, "Destroy - null pointer");
}

TEST_F(WorksheetEntries, ExplainWhyAnEquationDoesNotCompile) {
    const std::string long_formula = "y=" + std::string(300, '1');
    // Each message is the expected start of the text, which may go on after it. Where a name is at
    // fault, it follows a question mark. The name a%s has to come out unchanged, and the 27 names
    // ending in aa are one more than the alphabet.
    const struct {
        const char* text;
        const char* names;
        uint16_t code;
        const char* message;
    } cases[] = {
        {nullptr, "y", kEquationBadFormula, "Null equation or parameter list"},
        {"y = 1", "x y ", kEquationBadNames, "Variable name must have leading alpha.\r\nx y  ? "},
        {"y = 1", "y a%s", kEquationBadNames, "Invalid character in variable name.\r\ny  ? a%s"},
        {"y = 1", "y Y", kEquationBadNames, "Duplicate variable name.\r\ny  ? Y"},
        {"y = 1", "a b c d e f g h i j k l m n o p q r s t u v w x y z aa", kEquationBadNames,
         "Equation too complex!"},
        {"y = a", "a", kEquationNoDestination, "No destination or no '='"},
        {"y", "y", kEquationNoDestination, "No destination or no '='"},
        {"y = z", "y a", kEquationBadFormula, "Variable not defined.\r\ny = ? z"},
        {"y = row()", "y", kEquationBadFormula, "Variable not defined."},
        {"y = y + 1", "y", kEquationBadFormula, "Illegal expression!"},
        {long_formula.c_str(), "y", kEquationBadFormula, "Equation too complex!"},
    };
    for (const auto& c : cases) {
        uint16_t code = 0;
        char text[kEquationTextSize];
        EXPECT_FALSE(wks->CreateEquation(c.text, c.names, &code, text));
        EXPECT_EQ(code, c.code) << c.message;
        EXPECT_THAT(text, StartsWith(c.message));
    }
    // A failed compile is told only through the code and the text, so the host hears nothing.
    EXPECT_THAT(host.messages, IsEmpty());
}

}  // namespace
}  // namespace varnholt::test
