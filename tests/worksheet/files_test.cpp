/*
 * Loads worksheet files, saves them and loads them again through the library's exported calls, and
 * checks bytes, cells and messages. One group of tests works without an owner window and expects
 * results or messages but no questions; another passes an owner window and answers the dialogs
 * that follow. The host keeps the files, settings and messages of a test. Taking the message ids
 * empties the list, so a later check sees just the messages that came after.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/text.h"
#include "platform/windowing/file_dialogs.h"
#include "runtime/import/import_error.h"
#include "tests/support/programs.h"
#include "tests/worksheet/loaded_worksheet.h"
#include "worksheet/shell/strings.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kFilters[] = "KT Worksheet Import Filters";
constexpr char kSaveDialog[] = "10171";
constexpr char kForeignSylk[] = "ID;POTHER\r\nC;Y1;X1;K5\r\nE\r\n";
enum : uint16_t { kTypeList = 101, kBackupBox = 104, kSpaceButton = 128, kQuoteBox = 129 };

class Conversion : public testing::Test {
  protected:
    HWKS Load(const std::string& path) { return wks->wksLoadFile(kCaller, {}, path.c_str(), 0); }
    int Save(HWKS document, const std::string& path) { return wks->wksSaveFile({}, document, path.c_str()); }

    // Declared before the worksheet, which is built on it and so has to be destroyed first.
    TestHost host;
    LoadedWorksheet wks{host};
};

TEST_F(Conversion, KeepsCellsAndPathsAndAsksNothing) {
    const std::string profile = ReadFile(host.profile());
    // The name tries what can go wrong in finding an extension: a letter outside ASCII, blanks,
    // great length and a dot before the last one.
    const std::string stem = "Über Dir/" + std::string(200, 'X') + " v1.2";
    const std::string data = "\"a;b\",1.5,,\"" + std::string(70, 't') + "\"\r\n\r\n,-2E+20\r\n";
    const std::string input = host.WriteFile(stem + ".DAT", data);

    const HWKS document = Load(input);
    EXPECT_EQ(wks.FileName(document), input);
    EXPECT_FALSE(wks->wksIsDirty(document));
    EXPECT_EQ(Save(document, host.Path(stem + ".Slk")), kSaved);
    // The way back through SYLK must give the very bytes of the first file, with its empty fields,
    // empty row and quoted semicolon.
    EXPECT_EQ(Save(Load(host.Path(stem + ".Slk")), host.Path("back.dat")), kSaved);
    EXPECT_EQ(ReadFile(host.Path("back.dat")), data);
    EXPECT_TRUE(std::filesystem::exists(host.Path(stem + ".Slk")));

    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_THAT(host.prompts, IsEmpty());
    EXPECT_EQ(ReadFile(host.profile()), profile);
}

TEST_F(Conversion, WritesSylkThatAnotherReaderTakes) {
    // The carriage return within a text is written as a space. The other program must also find
    // the empty second row and the empty first columns. Its output is lowered so that the case of
    // the exponent does not matter.
    ASSERT_EQ(Save(wks.Create("x;y|1234.5\n\n|-1e-20|two\rlines"), host.Path("out.slk")), kSaved);
    ASSERT_EQ(RunProgram({"ssconvert", "-O", "format=raw quoting-mode=never separator=|",
                          host.Path("out.slk"), host.Path("out.txt")})
                  .exit_code,
              0);
    EXPECT_THAT(ToLower(ReadFile(host.Path("out.txt"))), "x;y|1234.5|\n||\n|-1e-20|two lines\n");
}

TEST_F(Conversion, KeepsEveryCellValueThroughSaveAndOpen) {
    // Seven digits where they read back, so that most files do not change; more where a cell holds more.
    const std::string lines =
        "0.1\r\n1234.568\r\n-1.401298E-45\r\n1234.5677\r\n1.2345679E+8\r\n16777216\r\n"
        "3.4028234E+38\r\n-1.1754944E-38\r\n";
    const HWKS document = wks.Create(
        "0.1\n1234.568\n-1.401298e-45\n1234.5677\n123456792\n16777216\n3.4028235e38\n"
        "-1.17549435e-38");
    // The floats that the sheet really holds are the measure, not the decimal texts above. Each is
    // read into the element just added, whose address is used before the vector can grow.
    std::vector<float> values;
    for (int32_t row = 0; row <= wks.Extents(document).last_row; ++row) {
        ASSERT_EQ(wks->wksGetCell(document, row, 0, &values.emplace_back(), sizeof(float)),
                  CellKind::kNumber);
    }
    for (const char* name : {"n.dat", "n.slk"}) {
        ASSERT_EQ(Save(document, host.Path(name)), kSaved);
        const HWKS back = Load(host.Path(name));
        for (int32_t row = 0; row < std::ssize(values); ++row) {
            float value = 0;
            EXPECT_EQ(wks->wksGetCell(back, row, 0, &value, sizeof value), CellKind::kNumber) << name;
            EXPECT_EQ(value, values[row]) << name << " " << row;
        }
    }
    // 0.1 stays short, 1234.5677 takes the eighth digit that it needs, and 3.4028235e38 comes out
    // as 3.4028234E+38, which reads back as the same float.
    EXPECT_EQ(ReadFile(host.Path("n.dat")), lines);
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(Conversion, KeepsEachCommaSeparatedFieldInOneCell) {
    // This stored delimiter must not reach a .csv name, which is split at commas whatever the
    // options say. Under .txt the same bytes are not split at commas, so each line stays in one
    // cell.
    host.SetProfile("Options,VLITXT", "Delimiter", "9");
    const std::string cities = "New York,8336817\r\n\"Washington, D.C.\",689545\r\n";
    EXPECT_EQ(wks.Dump(Load(host.WriteFile("cities.CSV", cities))),
              "New York|8336817\nWashington, D.C.|689545");
    EXPECT_EQ(wks.Dump(Load(host.WriteFile("cities.txt", cities))),
              "New York,8336817\nWashington, D.C.,689545");
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(Conversion, RefusesANameThatAnotherReaderOpens) {
    const HWKS document = wks.Create("1");
    // The sheet would be written as ASCII data, but a load of .xls goes to another reader, which
    // could not take it. An extension without a reader of its own is allowed, as the last line
    // shows.
    EXPECT_EQ(Save(document, host.Path("c.xls")), kSaveFailed);
    ASSERT_EQ(host.messages.size(), 1U);
    EXPECT_EQ(host.messages[0].text, host.Path("c.xls") +
                                         "\r\nA file of this name opens as another type.\r\n"
                                         "ASCII data is saved under a name that ends .dat, .csv or .txt.");
    EXPECT_FALSE(std::filesystem::exists(host.Path("c.xls")));
    EXPECT_EQ(Save(document, host.Path("c.unknown")), kSaved);
}

// A cell holds 299 bytes of a longer text: a text of UTF-8 without the character that would be split.
TEST_F(Conversion, CutsALongTextBeforeACharacterThatItWouldSplit) {
    std::string cyrillic;
    for (int letter = 0; letter < 160; ++letter) cyrillic += "Ж";
    // Each letter takes two bytes, so byte 299 is the first half of the 150th and the cut falls
    // back to 298. The two leading bytes of the second text are not UTF-8; such a text is cut at
    // 299 without regard to letters.
    const std::pair<std::string, size_t> cases[] = {{cyrillic, 298}, {"\xE9\xE9" + cyrillic, 299}};
    for (const auto& [text, kept] : cases) {
        const HWKS document = Load(host.WriteFile("long.slk", "ID\r\nC;Y1;X1;K\"" + text + "\"\r\nE\r\n"));
        char cell[400] = "";
        wks->wksGetFormattedCell(document, 0, 0, cell, sizeof cell);
        EXPECT_EQ(cell, text.substr(0, kept));
    }
    EXPECT_THAT(host.messages, IsEmpty());
}

// Moved onto the edge, a cell beyond the last column or row would take the place of one of its own.
TEST_F(Conversion, LeavesOutWhatTheSheetCannotHoldAndSaysSo) {
    const auto text_at = [&](HWKS document, int32_t row, int32_t column) {
        char text[16] = "";
        wks->wksGetFormattedCell(document, row, column, text, sizeof text);
        return std::string(text);
    };
    // Of the 260 fields, c0 to c255 fit. The last column must hold c255 and not c259, and one
    // message stands for the four fields left out.
    std::string fields = "c0";
    for (int column = 1; column < 260; ++column) fields += ",c" + std::to_string(column);
    const HWKS wide = Load(host.WriteFile("wide.csv", fields + "\r\n1\r\n"));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_FILE_CLIPPED));
    EXPECT_EQ(wks.Extents(wide), (UsedExtents{0, 0, kLastColumn, 1}));
    EXPECT_EQ(text_at(wide, 0, kLastColumn), "c255");

    // Y counts from 1, so Y1073741824 is the last row and holds the 5, and the two cells below it
    // are left out. The used part ends at column 0, so those cells do not widen it either.
    const HWKS tall = Load(host.WriteFile("tall.slk",
                                          "ID\r\nC;Y1;X1;K1e39\r\nC;Y1073741824;X1;K5\r\nC;Y1073741825;X2;"
                                          "K1e39\r\nC;Y2000000000;X301;K7\r\nE\r\n"));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_FILE_CLIPPED, IDS_FILE_OVERFLOW));
    EXPECT_EQ(wks.Extents(tall), (UsedExtents{0, 0, 0, kLastRow}));
    EXPECT_EQ(text_at(tall, 0, 0), "OVERFLOW");
    EXPECT_EQ(text_at(tall, kLastRow, 0), "5");
}

// Programs write the largest float as its nearest decimal or as its shortest. A number is too large only
// where it rounds beyond the largest float: from halfway to the next power of two on.
TEST_F(Conversion, TakesEveryNumberThatRoundsToAFloatForANumber) {
    // The first four round to the largest float, the fourth from just under the halfway point. The
    // fifth counts as reaching that point and overflows, as -1e39 does.
    const std::vector<std::string> numbers = {"3.40282346638529E+38",   "3.4028235E+38",
                                              "-3.4028235e38",          "3.4028235677973362E+38",
                                              "3.4028235677973366E+38", "-1e39"};
    std::string sylk = "ID\r\n";
    std::string comma_separated;
    std::string data;
    for (size_t column = 0; column < numbers.size(); ++column) {
        sylk += "C;Y1;X" + std::to_string(column + 1) + ";K" + numbers[column] + "\r\n";
        comma_separated += (column ? "," : "") + numbers[column];
        data += (column ? "  " : "") + numbers[column];
    }
    const std::pair<std::string, std::string> files[] = {
        {"max.csv", comma_separated}, {"max.dat", data}, {"max.slk", sylk + "E\r\n"}};
    for (const auto& [name, bytes] : files) {
        const HWKS document = Load(host.WriteFile(name, bytes));
        EXPECT_EQ(wks.Dump(document),
                  "3.402823E+38|3.402823E+38|-3.402823E+38|3.402823E+38|OVERFLOW|OVERFLOW")
            << name;
        for (const int32_t column : {0, 1, 2, 3}) {
            float value = 0;
            EXPECT_EQ(wks->wksGetCell(document, 0, column, &value, sizeof value), CellKind::kNumber);
            // The dump shows seven digits, so the value itself is checked to be the largest float
            // and not one near it.
            EXPECT_EQ(std::fabs(value), std::numeric_limits<float>::max()) << name << " " << column;
        }
        EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_FILE_OVERFLOW)) << name;
    }
}

TEST_F(Conversion, ReportsAFileThatCannotBeReadOnce) {
    EXPECT_FALSE(Load(host.Path("missing.dat")));
    EXPECT_FALSE(Load(host.WriteFile("foreign.xls", "not a workbook")));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_CANNOT_OPEN, VLI_BAD_FORMAT));
    EXPECT_EQ(wks->wksDone(kCaller), 1);
}

TEST_F(Conversion, ReportsAFilterThatCannotBeBound) {
    const std::string file = host.WriteFile("a.new", "1");
    // One case for each step of binding: the library file is not found, is found but cannot be
    // loaded, and loads but lacks the named export.
    const std::pair<std::string, uint16_t> cases[] = {
        {"NOWHERE.DLL", IDS_LOADER_NO_FILTER_FILE},
        {"TESSARY.INI", IDS_LOADER_CANNOT_LOAD},
        {kWorksheetLibrary, IDS_LOADER_NO_EXPORT},
    };
    for (const auto& [library, id] : cases) {
        host.SetProfile(kFilters, "New", library + ";NEW");
        EXPECT_FALSE(Load(file));
        // Read before the ids are taken, which empties the list that this reference points into.
        const ReportedMessage& message = host.messages.at(0);
        EXPECT_EQ(std::tuple(message.plugin_id, message.module_name, message.help_file),
                  std::tuple(50, kApplicationName, "VLILOAD.HLP"));
        EXPECT_THAT(host.TakeMessageIds(), ElementsAre(id));
    }
    // With the settings gone there is no filter to try, which has a message of its own.
    std::filesystem::remove(host.profile());
    EXPECT_FALSE(Load(file));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_LOADER_NO_FILTERS));
}

TEST(FileOpenHook, ColoursADialogAsTheCallersOwn) {
    for (const auto& [style, gray] : {std::pair{"1", true}, {"0", false}}) {
        // Each style gets a new host, whose setting is in place before the library is loaded. Only
        // a static control depends on the style; for an edit field the hook answers 0 in both.
        TestHost host;
        host.SetProfile(kApplicationName, "DlgStyle", style);
        const LoadedWorksheet wks(host, host.Owner());
        auto* hook = wks.library().Find<LRESULT(const Message&)>("FILEOPENHOOK");
        EXPECT_EQ(hook({{}, WM_CTLCOLOR, 0, MAKELONG(0, CTLCOLOR_STATIC)}) != 0, gray) << style;
        EXPECT_EQ(hook({{}, WM_CTLCOLOR, 0, MAKELONG(0, CTLCOLOR_EDIT)}), 0);
    }
}

class WorksheetFiles : public testing::Test {
  protected:
    HWKS Load(const std::string& path, uint16_t flags = 0) {
        return wks->wksLoadFile(kCaller, owner, path.c_str(), flags);
    }
    // Without a path the document is saved under its own, or the Save As dialog asks for one.
    int Save(HWKS document) { return wks->wksSaveFile(owner, document, nullptr); }

    void OnSaveAs(const std::function<void(HWND)>& fill) {
        host.OnDialog(kSaveDialog, [fill](const Prompt& prompt) {
            fill(prompt.window);
            return IDOK;
        });
    }

    // A modified document of that file, whose caller has the backup option on.
    HWKS ModifiedWithBackups(const std::string& name) {
        OnSaveAs([&](HWND dialog) {
            SetDlgItemText(dialog, kFileDialogName, host.Path(name));
            CheckDlgButton(dialog, kBackupBox, true);
        });
        const HWKS document = wks.Create("1");
        EXPECT_EQ(Save(document), kSaved);
        // From here the file holds 1 and the sheet 2, so a test can tell which of them a later
        // save left on disk.
        wks.Fill(document, "2");
        return document;
    }

    TestHost host;
    HWND owner = host.Owner();
    LoadedWorksheet wks{host, owner};
};

TEST_F(WorksheetFiles, AskForTheTypeUntilAFilterTakesTheFile) {
    // Taken from the back: type 0 comes first and fails with a message, then 6 reads the file, and
    // the empty list makes the last load end in Cancel. The file's name has no extension, so the
    // type has to be asked for.
    std::vector<int> choices{6, 0};
    host.OnDialog("VLITYPEDLG", [&](const Prompt& prompt) {
        if (choices.empty()) return IDCANCEL;
        ClickListItem(prompt.window, kTypeList, choices.back());
        choices.pop_back();
        return IDOK;
    });
    const std::string file = host.WriteFile("numbers", "1 2\r\n");
    EXPECT_EQ(wks.Dump(Load(file)), "1|2");
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(VLI_BAD_FORMAT));
    EXPECT_EQ(host.GetProfile(kApplicationName, "DataFileType"), "65");
    EXPECT_FALSE(Load(file));
}

TEST_F(WorksheetFiles, ReadSeveralFilesOneBelowTheOther) {
    // The cell of row 2 comes before that of row 1, so the next file must be placed below the last
    // used row and not below the cell read last. The blank in the name is why the names are
    // quoted.
    const std::string first = host.WriteFile("a b.slk", "ID\r\nC;Y2;X1;K2\r\nC;Y1;X2;K1\r\nE\r\n");
    const std::string second = host.WriteFile("b.dat", "3\r\n");
    const std::string third = host.WriteFile("c.dat", ",4\r\n");
    EXPECT_FALSE(wks->wksQueryLoadFile(kCaller, owner, 0));
    host.OnDialog("VLIMULTIFILEOPENORD", [&](const Prompt& prompt) {
        SetDlgItemText(prompt.window, kFileDialogName,
                       '"' + first + "\" \"" + second + "\" \"" + third + '"');
        return IDOK;
    });
    const HWKS document = wks->wksQueryLoadFile(kCaller, owner, 0);
    EXPECT_EQ(wks.Dump(document), "|1\n2\n3\n|4");
    EXPECT_EQ(wks.FileName(document), "");
    EXPECT_TRUE(wks->wksIsDirty(document));
    wks->wksDestroy(document);
    EXPECT_EQ(wks->wksDone(kCaller), 1);
}

TEST_F(WorksheetFiles, ReuseADocumentWithoutEverDestroyingIt) {
    const std::string file = host.WriteFile("a.dat", "1\r\n");
    const HWKS document = Load(file);
    wks.Fill(document, "2");
    EXPECT_EQ(Load(file, kReuseDocument), document);
    // Two locks are held so far. Cancel gives no document and adds none; No gives the document
    // with its changes, and Yes gives it with the file read again, each with one lock more.
    const std::tuple<int, HWKS, const char*, int> answers[] = {
        {IDCANCEL, {}, "2", 2}, {IDNO, document, "2", 3}, {IDYES, document, "1", 4}};
    for (const auto& [answer, result, cells, locks] : answers) {
        host.message_box_answer = answer;
        EXPECT_EQ(Load(file, kReuseDocument | kAskBeforeReuse), result);
        EXPECT_EQ(wks.Dump(document), cells);
        EXPECT_EQ(wks.LockCount(document), locks);
    }
    EXPECT_NE(Load(host.WriteFile("A.dat", "3\r\n"), kReuseDocument), document);

    std::filesystem::remove(file);
    std::filesystem::remove(host.Path("A.dat"));
    // The file is gone, so the load fails, and a failed reuse must leave the document's cells,
    // path and locks as they were.
    EXPECT_FALSE(Load(file, kReuseDocument | kAskBeforeReuse));
    EXPECT_EQ(wks.LockCount(document), 4);
    EXPECT_EQ(wks.Dump(document), "1");
    EXPECT_EQ(wks.FileName(document), file);
}

TEST_F(WorksheetFiles, SaveAsFollowsTheTypeAndKeepsTheOptions) {
    const HWKS document = Load(host.WriteFile("Dir/Run.1.TXT", "a\t1\n"));
    EXPECT_EQ(Save(document), kSaveFailed);
    OnSaveAs([](HWND dialog) {
        // The proposed name is in lower case and loses just its last extension: Run.1.TXT becomes
        // run.1.dat.
        EXPECT_EQ(GetDlgItemText(dialog, kFileDialogName), "run.1.dat");
        ClickControl(dialog, kSpaceButton);
        ClickControl(dialog, kQuoteBox);
        ClickListItem(dialog, kFileDialogTypes, 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kQuoteBox)));
    });
    EXPECT_EQ(Save(document), kSaved);
    EXPECT_EQ(wks.FileName(document), host.Path("Dir/run.1.slk"));
    EXPECT_EQ(host.GetProfile(kApplicationName, "DataFileType"), "66");
    EXPECT_EQ(wks->wksQuerySaveFile(owner, document), kSylkFile);

    host.prompts.clear();
    // The space and the missing quotes chosen in the dialog now also hold for ASCII data saved
    // without a dialog, and the bare name gets its extension.
    EXPECT_EQ(wks->wksSaveFile(owner, Load(host.WriteFile("b.dat", "a,1\n")), host.Path("c").c_str()),
              kSaved);
    EXPECT_EQ(ReadFile(host.Path("c.dat")), "a 1\r\n");
    EXPECT_THAT(host.Shown(Prompt::kModalDialog), IsEmpty());
}

TEST_F(WorksheetFiles, SaveAsShowsTheTypeThatATypedExtensionNamesAndWritesIt) {
    enum { kAscii, kSylk };
    // Where the typed extension names another type than the list, the dialog stays open once to
    // show the type that will be written, and a second OK accepts it. So s1.dat with SYLK listed
    // takes two attempts, while s3 has no extension, follows the list and takes one.
    const struct {
        int listed;
        const char* typed;
        const char* saved;
        int written;
    } cases[] = {
        {kSylk, "s1.dat", "s1.dat", kAscii}, {kAscii, "s2.slk", "s2.slk", kSylk},
        {kSylk, "s3", "s3.slk", kSylk},      {kAscii, "s4", "s4.dat", kAscii},
        {kSylk, "s5.txt", "s5.txt", kAscii}, {kSylk, "s6.CSV", "s6.csv", kAscii},
    };
    for (const auto& c : cases) {
        int attempts = 0;
        host.OnDialog(kSaveDialog, [&](const Prompt& prompt) {
            const HWND dialog = prompt.window;
            attempts = prompt.attempt + 1;
            if (prompt.attempt == 0) {
                EXPECT_EQ(GetDlgItemText(dialog, kFileDialogTypeLabel), "Save File as &Type:");
                EXPECT_TRUE(GetDlgItem(dialog, kFileDialogHelp));
                ClickListItem(dialog, kFileDialogTypes, c.listed);
                SetDlgItemText(dialog, kFileDialogName, host.Path(c.typed));
                return IDOK;
            }
            EXPECT_EQ(GetListSelection(GetDlgItem(dialog, kFileDialogTypes)), c.written);
            // The reader of delimited text takes no options from the name that it reads.
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kQuoteBox)),
                      std::string_view(c.saved).ends_with(".dat"));
            EXPECT_EQ(GetDlgItemText(dialog, kFileDialogName), host.Path(c.saved));
            // Cancelling a third attempt ends the test if the dialog should keep coming back.
            return prompt.attempt == 1 ? IDOK : IDCANCEL;
        });
        EXPECT_EQ(Save(wks.Create("1")), kSaved) << c.typed;
        EXPECT_EQ(attempts, c.listed == c.written ? 1 : 2) << c.typed;
        EXPECT_EQ(ReadFile(host.Path(c.saved)).starts_with("ID;PWKS\r\n"), c.written == kSylk) << c.typed;
    }
}

TEST_F(WorksheetFiles, SaveAsRefusesANameThatAnotherReaderOpens) {
    // The last extension decides and its case does not matter: r.slk.wk3 and r.WK1 are both
    // refused. The message names the extensions of the listed type.
    const struct {
        int listed;
        const char* typed;
    } cases[] = {{0, "r.xls"}, {1, "r.WK1"}, {1, "r.wks"}, {0, "r.slk.wk3"}};
    for (const auto& c : cases) {
        host.OnDialog(kSaveDialog, [&](const Prompt& prompt) {
            // After the refusal the dialog comes back, and cancelling it makes the save fail.
            if (prompt.attempt > 0) return IDCANCEL;
            ClickListItem(prompt.window, kFileDialogTypes, c.listed);
            SetDlgItemText(prompt.window, kFileDialogName, host.Path(c.typed));
            return IDOK;
        });
        host.prompts.clear();
        EXPECT_EQ(Save(wks.Create("1")), kSaveFailed) << c.typed;
        EXPECT_THAT(
            host.Shown(Prompt::kMessageBox),
            ElementsAre(testing::HasSubstr(c.listed == 0 ? "ASCII data is saved under a name that ends "
                                                           ".dat, .csv or .txt."
                                                         : "SYLK is saved under a name that ends .slk.")))
            << c.typed;
        EXPECT_FALSE(std::filesystem::exists(host.Path(c.typed))) << c.typed;
    }
    host.OnDialog(kSaveDialog, [&](const Prompt& prompt) {
        const HWND types = GetDlgItem(prompt.window, kFileDialogTypes);
        EXPECT_EQ(GetListItemText(types, 0), "ASCII Files (*.DAT;*.CSV;*.TXT)");
        EXPECT_EQ(GetListItemText(types, 1), "SYLK Files (*.SLK)");
        return IDCANCEL;
    });
    EXPECT_EQ(Save(wks.Create("1")), kSaveFailed);
}

TEST_F(WorksheetFiles, AnAsciiFileReadsBackWholeWithTheReadersDefaultsUnderEachNameThatTheyTake) {
    enum : uint16_t { kCommaButton = 127, kTabButton = 131 };
    // Holds what a careless layout would lose: an empty first row, empty fields, separators and
    // quotes within texts, and blanks at both ends of one.
    const std::string cells = "\n|a, b|say \"hi\", 2|1200|4100\n1.5||O'Brien|| x y ";
    // The options lay out a name of ASCII data; the reader of delimited text reads a name of .csv with commas
    // and any other with tabs, and so it is written, whatever the buttons said.
    const struct {
        const char* name;
        uint16_t clicked;
        bool quotes;
        uint16_t shown;
        const char* first_line;
    } cases[] = {
        {"t.dat", kCommaButton, true, kCommaButton, ",\"a, b\",\"say \"\"hi\"\", 2\",1200,4100"},
        {"t.csv", kSpaceButton, false, kCommaButton, ",\"a, b\",\"say \"\"hi\"\", 2\",1200,4100"},
        {"t.txt", kSpaceButton, false, kTabButton, "\t\"a, b\"\t\"say \"\"hi\"\", 2\"\t1200\t4100"},
        {"T.Text.TXT", kCommaButton, false, kTabButton, "\t\"a, b\"\t\"say \"\"hi\"\", 2\"\t1200\t4100"},
    };
    for (const auto& c : cases) {
        host.OnDialog(kSaveDialog, [&](const Prompt& prompt) {
            const HWND dialog = prompt.window;
            ClickListItem(dialog, kFileDialogTypes, 0);
            ClickControl(dialog, c.clicked);
            CheckDlgButton(dialog, kQuoteBox, c.quotes);
            SetDlgItemText(dialog, kFileDialogName, host.Path(c.name));
            EXPECT_TRUE(IsDlgButtonChecked(dialog, c.shown)) << c.name;
            EXPECT_TRUE(IsDlgButtonChecked(dialog, kQuoteBox)) << c.name;
            // The quote box is locked where the name has overruled the clicked button, as t.csv
            // does to the space; of these cases only t.dat leaves it open.
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kQuoteBox)), c.shown == c.clicked) << c.name;
            return IDOK;
        });
        EXPECT_EQ(Save(wks.Create(cells)), kSaved) << c.name;
        const std::string written = ReadFile(host.Path(c.name));
        // The search starts after the two bytes of the empty first row, so it finds the end of the
        // second.
        EXPECT_EQ(written.substr(0, written.find("\r\n", 2)), "\r\n" + std::string(c.first_line)) << c.name;
        EXPECT_EQ(wks.Dump(Load(host.Path(c.name))), cells) << c.name;
    }
    // The person's own choice comes back for a name of ASCII data, and stays theirs.
    host.OnDialog(kSaveDialog, [&](const Prompt& prompt) {
        // The last round clicked commas and took the quotes away. The .txt name overrules both
        // while it stands, and .dat has to bring them back.
        SetDlgItemText(prompt.window, kFileDialogName, host.Path("u.txt"));
        SetDlgItemText(prompt.window, kFileDialogName, host.Path("u.dat"));
        EXPECT_TRUE(IsDlgButtonChecked(prompt.window, kCommaButton));
        EXPECT_FALSE(IsDlgButtonChecked(prompt.window, kQuoteBox));
        return IDOK;
    });
    EXPECT_EQ(Save(wks.Create("a b|1")), kSaved);
    EXPECT_EQ(ReadFile(host.Path("u.dat")), "a b,1\r\n");
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(WorksheetFiles, AskBeforeWritingOverAnotherApplicationsFileUntilItIsSaved) {
    const std::string file = host.WriteFile("a.slk", kForeignSylk);
    const HWKS document = Load(file);
    host.message_answer = MSGR_STOP;
    EXPECT_EQ(Save(document), kSaveFailed);
    EXPECT_EQ(ReadFile(file), kForeignSylk);
    host.message_answer = MSGR_CONTINUE;
    // The writing is agreed to but fails at its first step, so the file is still the other
    // program's and the next save has to ask again. That one succeeds, and the save after it asks
    // no more.
    write_fault.FailAfter(0);
    EXPECT_EQ(Save(document), kSaveFailed);
    EXPECT_EQ(Save(document), kSaved);
    EXPECT_EQ(Save(document), kSaved);
    EXPECT_THAT(host.TakeMessageIds(),
                ElementsAre(IDS_FOREIGN_FILE, IDS_FOREIGN_FILE, IDS_CANNOT_OPEN, IDS_FOREIGN_FILE));
}

TEST_F(WorksheetFiles, AskBeforeAnAddedExtensionHitsAnotherFile) {
    host.OnDialog("VLITYPEDLG", [](const Prompt& prompt) {
        ClickListItem(prompt.window, kTypeList, 6);
        return IDOK;
    });
    const HWKS document = Load(host.WriteFile("numbers", "1\r\n"));
    const std::string other = host.WriteFile("numbers.dat", "2\r\n");
    // The save would add .dat and hit the other file, so it fails while that file exists and goes
    // through once it is removed.
    EXPECT_EQ(Save(document), kSaveFailed);
    EXPECT_EQ(ReadFile(other), "2\r\n");
    std::filesystem::remove(other);
    EXPECT_EQ(Save(document), kSaved);
    EXPECT_EQ(ReadFile(other), "1\r\n");
}

TEST_F(WorksheetFiles, OfferToSaveChanges) {
    const std::string file = host.WriteFile("a.dat", "1\r\n");
    const HWKS document = Load(file);
    wks.Fill(document, "2");
    // Cancel and No leave the document modified, so the question comes again; after Yes it is
    // clean, and the extra call below shows no fourth box.
    for (const auto& [answer, result] :
         {std::pair<int, int>{IDCANCEL, kSaveCancelled}, {IDNO, kSaveDeclined}, {IDYES, 'A'}}) {
        host.message_box_answer = answer;
        EXPECT_EQ(wks->wksQuerySaveFile(owner, document), result);
        EXPECT_EQ(ReadFile(file), answer == IDYES ? "2\r\n" : "1\r\n");
    }
    wks->wksQuerySaveFile(owner, document);
    EXPECT_EQ(host.Shown(Prompt::kMessageBox),
              std::vector<std::string>(3, "Save changes to worksheet  a.dat ?"));
}

TEST_F(WorksheetFiles, LeaveFileAndBackupAloneWhicheverStepOfSavingFails) {
    const HWKS document = ModifiedWithBackups("a.dat");
    host.WriteFile("a.BAK", "older");
    int64_t successes = 0;
    // Each round lets one more step succeed before the next fails, until the save gets through.
    // After a failure the file must still hold 1 and the backup its old text, and no further file
    // may remain.
    for (write_fault.FailAfter(successes); Save(document) != kSaved; write_fault.FailAfter(++successes)) {
        ASSERT_EQ(host.TakeMessageIds().size(), 1) << successes;
        EXPECT_EQ(ReadFile(host.Path("a.dat")) + ReadFile(host.Path("a.BAK")), "1\r\nolder") << successes;
        EXPECT_THAT(host.Files(), ElementsAre("a.BAK", "a.dat"));
        EXPECT_TRUE(wks->wksIsDirty(document));
    }
    // Guards against a loop that ends early because the steps of saving no longer meet the fault.
    EXPECT_GE(successes, 6);
    EXPECT_EQ(ReadFile(host.Path("a.dat")) + ReadFile(host.Path("a.BAK")), "2\r\n1\r\n");
    EXPECT_THAT(host.Files(), ElementsAre("a.BAK", "a.dat"));
}

TEST_F(WorksheetFiles, SaveAFileThatHasABackupsName) {
    // The backup of a.bak would have the name of the file itself, so the new contents must win.
    EXPECT_EQ(Save(ModifiedWithBackups("a.bak")), kSaved);
    EXPECT_EQ(ReadFile(host.Path("a.bak")), "2\r\n");
}

TEST_F(WorksheetFiles, KeepTheOldFileAfterCancel) {
    const HWKS document = ModifiedWithBackups("a.dat");
    // A cell in the last row makes the file so long that the status dialog comes up before it is
    // written; the OK there stops the writing.
    wks.Fill(document, "3", kLastRow);
    host.OnDialog("3199", [](const Prompt&) { return IDOK; });
    EXPECT_EQ(Save(document), kSaveFailed);
    EXPECT_EQ(ReadFile(host.Path("a.dat")), "1\r\n");
    EXPECT_THAT(host.Files(), ElementsAre("a.dat"));
    EXPECT_TRUE(wks->wksIsDirty(document));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

}  // namespace
}  // namespace varnholt::test
