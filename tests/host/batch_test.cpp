/*
 * Runs the program tessary as a child process and judges it from outside, by its exit code, its
 * output, its error lines and the files it leaves. The fixture supplies a host directory and two
 * example inputs; Run starts the program, Convert also demands success without a message, and
 * ReadBack loads a result through an import filter to check its geometry. Several tests wrap the
 * command in a shell or in env to give it a full disk, a file size limit, a missing /proc or a
 * failing allocation. Where the system does not allow such a setup, they skip instead of failing.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "host/drawing.h"
#include "platform/graphics/dib.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/files.h"
#include "platform/kernel/replacing_file.h"
#include "tests/graphicsimport/dxf/dxf_text.h"
#include "tests/support/bytes.h"
#include "tests/support/import_run.h"
#include "tests/support/programs.h"
#include "tests/support/sanitizers.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int CountOf(std::string_view text, std::string_view piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

class Tessary : public testing::Test {
  protected:
    // Child processes inherit this environment, so the tests show that the program works without a
    // display, also when they are started from a desktop. The variables stay unset for the rest of
    // the test process.
    Tessary() {
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }

    // The list is taken by value, so putting the program in front does not change the caller's
    // copy.
    static ProgramResult Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), PackageFile("tessary"));
        return RunProgram(arguments);
    }

    // Answers the bytes of the file written.
    std::string Convert(const std::string& input, std::string_view output,
                        const std::string& options = "") const {
        const ProgramResult result = Run({"convert", input, host_.Path(output), "--options", options});
        // Expectations rather than assertions, so the file is still read after a failure. A
        // conversion that succeeds with a warning fails here as well; tests that expect a message
        // call Run themselves.
        EXPECT_EQ(result.exit_code, 0) << output;
        EXPECT_EQ(result.err, "") << output;
        return ReadFile(host_.Path(output));
    }

    // Goes through a named import filter instead of the program, so that a test can compare
    // points, colours and widths as numbers and not as printed text. The records are gathered into
    // one Drawing as they arrive.
    host::Drawing ReadBack(const char* filter, std::string_view name) {
        host::Drawing drawing;
        const auto keep = [&](const void* record) {
            drawing.Add(*static_cast<const DrawingRecord*>(record));
            return true;
        };
        EXPECT_EQ(GraphicsImportRun(host_, PackageFile(filter)).File(host_.Path(name), keep), IMPR_DONE);
        return drawing;
    }

    TestHost host_;
    const std::string wells_ = SourceFile("examples/wells.dat");
    const std::string plate_ = SourceFile("examples/plate.dxf");
};

TEST_F(Tessary, SaysInOneLineWhyItFailsAndWritesNothing) {
    const std::string junk = host_.WriteFile("junk.xls", "not a workbook");
    const std::string no_drawing = host_.WriteFile("junk.dxf", "not a drawing");
    // Inserts a block B in a file that defines no blocks. This is the one case below that warns
    // and still succeeds.
    const std::string no_block = host_.WriteFile(
        "no_block.dxf", "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
    const std::string multiplying = host_.WriteFile(
        "multiplying.dxf", MultiplyingBlocks(40, "0 TEXT 8 0 10 0 20 0 1 " + std::string(250, 'x')));
    // Nobody can agree to lose what another program wrote.
    const std::string foreign = host_.WriteFile("foreign.slk", "ID;PEXCEL\r\nC;Y1;X1;K1\r\nE\r\n");
    const char* const kNoDirectory = ": No such file or directory; the export file was not written";
    // Exit code 2 goes with a command line that cannot be carried out as it is written, and 1 with
    // work that was tried and failed. Two cases differ: no arguments at all give 1, and the
    // undefined block gives 0 because only the insertion is dropped.
    const struct {
        std::vector<std::string> arguments;
        int exit_code;
        // A part of the expected error line, which also names the case when a check fails.
        const char* message;
    } cases[] = {{{}, 1, "convert, records and text"},
                 {{"--wrong"}, 2, "--wrong"},
                 {{"convert", wells_}, 2, "IN and OUT"},
                 {{"records", wells_, "--sheet"}, 2, "needs a value"},
                 {{"convert", wells_, host_.Path("out.png")}, 2, ".dat, .slk, .txt or .csv"},
                 {{"convert", plate_, host_.Path("out.dat")}, 2, ".dxf"},
                 {{"convert", host_.Path("missing.dat"), host_.Path("out.dat")}, 1, "Unable to open"},
                 {{"convert", junk, host_.Path("out.dat")}, 1, "incorrect format"},
                 {{"convert", no_drawing, host_.Path("out.png")}, 1, "incorrect format"},
                 {{"records", no_block}, 0, "Block B is not defined; insertion ignored"},
                 {{"records", multiplying}, 1, "drawing too large to import"},
                 {{"convert", multiplying, host_.Path("out.png")}, 1, "drawing too large to import"},
                 {{"convert", plate_, host_.Path("nowhere/out.dxf")}, 1, kNoDirectory},
                 {{"convert", plate_, host_.Path("nowhere/out.wmf")}, 1, kNoDirectory},
                 {{"convert", plate_, host_.Path("nowhere/out.png")}, 1, kNoDirectory},
                 {{"convert", plate_, host_.Path("nowhere/out.pdf")}, 1, kNoDirectory},
                 {{"records", host_.Path("unknown.xyz")}, 1, "no filter"},
                 {{"convert", foreign, foreign}, 1, "Information will be lost"},
                 {{"convert", foreign, host_.Path("FOREIGN.SLK")}, 1, "Information will be lost"}};
    for (const auto& c : cases) {
        const ProgramResult result = Run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // Exactly one line end: neither silence nor a second message that follows from the first
        // is accepted.
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
    }
    // The complete listing shows that no failed command left an output or a temporary file behind,
    // and that FOREIGN.SLK was not created beside foreign.slk, although it was named in other
    // letters.
    EXPECT_THAT(host_.Files(),
                ElementsAre("foreign.slk", "junk.dxf", "junk.xls", "multiplying.dxf", "no_block.dxf"));
    // The listing proves only that the file exists, so its contents are compared too.
    EXPECT_EQ(ReadFile(foreign), "ID;PEXCEL\r\nC;Y1;X1;K1\r\nE\r\n");
    EXPECT_THAT(Run({"--help"}).out, StartsWith("Usage:"));
}

// A picture of 24 bits a pixel, all red.
std::string RedBmp(int width, int height) {
    // Rows of a DIB are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored
    // in 12. The padding stays zero here, which matters where whole rows are compared.
    const uint64_t row_bytes = DibRowBytes(width, 24);
    const BITMAPINFOHEADER header{.biWidth = width, .biHeight = height, .biBitCount = 24};
    std::string row(row_bytes, '\0');
    // A pixel is stored as blue, green, red, so red is its third byte; for pixel 1 that is byte 5
    // of the row.
    for (int x = 0; x < width; ++x) row[3 * x + 2] = '\xFF';
    // The pixels start at byte 54, after a file header of 14 bytes and an information header of
    // 40. A picture of 4 by 3 has rows of 12 bytes and so a file size of 54 + 36 = 90.
    std::string bytes =
        Bytes("BM", static_cast<uint32_t>(54 + row_bytes * height), uint32_t{0}, uint32_t{54}, header);
    for (int y = 0; y < height; ++y) bytes += row;
    return bytes;
}

// The page of a picture is made to its shape, its shorter side rounded to whole pixels.
TEST_F(Tessary, FillsThePageOfAPictureWithIt) {
    // Long thin shapes make rounding visible, as one pixel is then a large part of the shorter
    // side. The first two are the same shape lying and standing, so both directions are tried.
    for (const SIZE size : {SIZE{2049, 3}, SIZE{3, 2049}, SIZE{2049, 5}, SIZE{1000, 999}}) {
        const std::string name = std::to_string(size.cx) + "x" + std::to_string(size.cy);
        Convert(host_.WriteFile("thin.bmp", RedBmp(size.cx, size.cy)), "thin.png");
        const host::Drawing drawing = ReadBack("KTIBIT2.DLL", "thin.png");
        // An assertion, because the following lines use the first object.
        ASSERT_EQ(drawing.objects.size(), 1) << name;
        const Dib page =
            ParsePackedDib(
                std::get<const host::Drawing::Picture*>(drawing.ShapeOf(drawing.objects[0]))->bitmap)
                .value();
        // The longer side becomes 1024 pixels. For 2049 by 3 the shorter one is 1024 * 3 / 2049 =
        // 1.499, so 1; for 2049 by 5 it is 2.499, so 2; for 1000 by 999 it is 1022.98, so 1023.
        const auto shorter = std::lround(1024.0 * std::min(size.cx, size.cy) / std::max(size.cx, size.cy));
        EXPECT_EQ(std::min(page.header.biWidth, page.header.biHeight), shorter) << name;
        // A picture one row high without its 54 bytes of headers is a single row, padding
        // included, in the form that the page's rows must have.
        const std::string red_row = RedBmp(page.header.biWidth, 1).substr(54);
        int other_rows = 0;
        // A margin on whichever side changes at least one row. Counting the rows gives one failure
        // for each size instead of one for each row.
        for (size_t at = 0; at < page.bits.size(); at += red_row.size())
            other_rows += page.bits.substr(at, red_row.size()) != red_row;
        EXPECT_EQ(other_rows, 0) << name;
    }
}

// DXF holds no pictures.
TEST_F(Tessary, RefusesToWriteAPictureToDxf) {
    const std::string bmp = host_.WriteFile("red.bmp", RedBmp(4, 3));
    const ProgramResult result = Run({"convert", bmp, host_.Path("red.dxf")});
    // The extension itself is known, so this is a failure with code 1 and not the code 2 that an
    // unknown extension gets.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "tessary: a picture is not written to .dxf; choose .wmf, .clp, .png or .pdf\n");
    EXPECT_THAT(host_.Files(), ElementsAre("red.bmp"));
}

// Going on loses only the bad areas, where stopping would lose the map.
TEST_F(Tessary, LeavesOutTheBadAreasOfAMapAndSaysSo) {
    const std::string map = host_.WriteFile("lakes.bna",
                                            "\"North\",4\n0,0\n1,0\n1,1\n0,0\n"
                                            "\"Open\",3\n0,0\n1,0\n1,1\n"
                                            "\"South\",4\n0,5\n1,5\n1,6\n0,5\n"
                                            "\"Short\",3\n0,0\n1,0\n0,0\n");
    const ProgramResult records = Run({"records", map});
    EXPECT_EQ(records.exit_code, 0) << records.err;
    // Two polygons are left of four areas. Short is dropped without a message of its own, since
    // the two error lines expected below both come from Open.
    EXPECT_EQ(CountOf(records.out, "\"type\":\"polygon\""), 2) << records.out;
    const ProgramResult converted = Run({"convert", map, host_.Path("lakes.dxf")});
    EXPECT_EQ(converted.exit_code, 0) << converted.err;
    for (const std::string& err : {records.err, converted.err}) {
        EXPECT_THAT(err, testing::MatchesRegex("tessary: Area not properly closed! Primary ID='Open'.*\n"
                                               "tessary: Area not in correct format! Ignore further "
                                               "occurences\\? .*lakes.bna Line 10: Yes: the areas that are "
                                               "not in the correct format are left out.\n"));
    }
    // Read back from DXF, the two areas that were kept arrive as polylines.
    EXPECT_EQ(CountOf(Run({"records", host_.Path("lakes.dxf")}).out, "\"type\":\"polyline\""), 2);
}

// A drawing of 5,000 lines, whose every export is larger than 16 KB but its picture.
std::string WriteLines(const TestHost& host) {
    // Line i runs from i,0 to i,9, so no two of them coincide.
    std::string lines = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 5000; ++i)
        lines +=
            "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n9\n";
    return host.WriteFile("lines.dxf", lines + "0\nENDSEC\n0\nEOF\n");
}

// On a file system of 16 KB, mounted for the command alone, where the old file is "old". Every target names
// the cause in the same words.
TEST_F(Tessary, KeepsTheOldFileOnAFullDiskAndSaysWhyInOneLine) {
    const std::string lines = WriteLines(host_);
    const std::string disk = host_.Path("disk");
    // The directory must exist before a file system can be mounted on it.
    ASSERT_EQ(mkdir(disk.c_str(), 0700), 0);
    const std::string full = ": No space left on device; the export file was not written";
    const std::string processor = "Error while writing to export file" + full;
    // The picture case uses the plate, because a picture of the plain lines would fit on the small
    // disk and nothing would fail.
    const struct {
        const std::string& input;
        const char* output;
        std::string message;
    } cases[] = {
        // The processor writes as it draws, and fails a call.
        {lines, "out.dxf", processor},
        // It writes at the end.
        {lines, "out.wmf", processor},
        {lines, "out.clp", processor},
        {plate_, "out.png", "Unable to write " + disk + "/out.png" + full},
        {lines, "out.pdf", "Unable to write " + disk + "/out.pdf" + full},
    };
    for (const auto& c : cases) {
        // The script gets the directory, the file name, the program and the input as $1 to $4,
        // with "sh" as $0. It saves the exit code before ls and cat replace it, and hands it on at
        // the end. The mount belongs to the command's own namespace, so it has to be listed from
        // inside and is gone afterwards.
        const ProgramResult result = RunProgram(
            {"unshare", "--mount", "sh", "-c",
             "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 1; echo old >\"$1/$2\"; \"$3\" convert \"$4\" "
             "\"$1/$2\"; code=$?; ls \"$1\"; cat \"$1/$2\"; exit $code",
             "sh", disk, c.output, PackageFile("tessary"), c.input});
        // Without the right to mount, nothing is listed.
        if (result.out.empty()) GTEST_SKIP() << "no file system can be mounted here: " << result.err;
        EXPECT_EQ(result.exit_code, 1) << c.output;
        EXPECT_EQ(result.err, "tessary: " + c.message + "\n");
        // The listing comes first and then the contents, so this proves both that the old file is
        // intact and that no temporary file lies beside it.
        EXPECT_EQ(result.out, std::string(c.output) + "\nold\n");
    }
}

// The shell counts the limit in blocks of 512 bytes; the profile's copy is larger than one.
TEST_F(Tessary, FailsAWriteBeyondTheLimitOnFileSizeAsAnyOther) {
    const std::string lines = WriteLines(host_);
    const std::string beyond = ": File too large; the export file was not written";
    // A limit of 1 is 512 bytes and stops the start of the program, at its copy of the profile. A
    // limit of 16 is 8,192 bytes, which lets the program start and stops the export.
    const struct {
        const char* blocks;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"1", {"records", wells_}, "cannot write a temporary file in"},
        {"16", {"convert", lines, host_.Path("out.dxf")}, "Error while writing to export file" + beyond},
        {"16", {"convert", lines, host_.Path("out.wmf")}, "Error while writing to export file" + beyond},
        {"16",
         {"convert", lines, host_.Path("out.pdf")},
         "Unable to write " + host_.Path("out.pdf") + beyond},
    };
    for (const auto& c : cases) {
        // All three files are laid down afresh for each case, so a file harmed by one case cannot
        // hide in the next.
        for (const char* name : {"out.dxf", "out.wmf", "out.pdf"})
            EXPECT_TRUE(ReplaceFile(host_.Path(name), "old"));
        // The shell sets the limit on itself, drops it from its arguments and then becomes the
        // program, which inherits the limit. By default the system ends a process that writes
        // beyond it with a signal, so the exit code of 1 below also shows that the program gets an
        // error it can report.
        std::vector<std::string> command = {"sh", "-c",     "ulimit -f \"$1\" && shift && exec \"$@\"",
                                            "sh", c.blocks, PackageFile("tessary")};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult result = RunProgram(command);
        EXPECT_EQ(result.exit_code, 1) << c.message;
        EXPECT_THAT(result.err,
                    testing::AllOf(StartsWith("tessary: " + c.message), HasSubstr("File too large")));
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
        for (const char* name : {"out.dxf", "out.wmf", "out.pdf"})
            EXPECT_TRUE(ReadFile(host_.Path(name)) == "old");
    }
}

// The batch commands find the package, and their copy of the profile a place, however the system is set up.
TEST_F(Tessary, RunsWithoutProcAndWithoutAUsableTemporaryDirectory) {
    const std::string program = PackageFile("tessary");
    const std::string records = Run({"records", wells_}).out;
    // Checked first, because the runs below are only compared with this output, and a listing that
    // broke off would be a worthless measure.
    ASSERT_THAT(records, HasSubstr("\"type\":\"end\""));
    // One run has an empty TMPDIR and one a directory that does not exist; both must still find a
    // place for the profile.
    std::vector<std::vector<std::string>> commands = {
        {"env", "TMPDIR=", program, "records", wells_},
        {"env", "TMPDIR=" + host_.Path("missing"), program, "records", wells_},
    };
    // The system's loader needs to be told where the package's own libraries are. The address sanitizer
    // cannot do without /proc.
    if (!kAddressSanitized) {
        commands.push_back(
            {"unshare", "--mount", "sh", "-c",
             "mount -t tmpfs tmpfs /proc || exit 3; LD_LIBRARY_PATH=\"${2%/*}\" exec \"$2\" records "
             "\"$1\"",
             "sh", wells_, program});
    }
    for (const auto& command : commands) {
        const ProgramResult result = RunProgram(command);
        // Skipping leaves the whole test, but the command with the mount is the last one, so the
        // runs with TMPDIR have been checked by then.
        if (result.exit_code == 3) GTEST_SKIP() << "no file system can be mounted here: " << result.err;
        EXPECT_EQ(result.err, "") << command[1];
        EXPECT_EQ(result.exit_code, 0) << command[1];
        EXPECT_TRUE(result.out == records) << command[1];
    }
}

// Runs the command with one allocation failing, after as many successes: of the libraries' allocations, or
// with kWholeProgram of all that the program makes.
constexpr char kLibraries[] = "VARNHOLT_FAILING_ALLOCATION";
constexpr char kWholeProgram[] = "VARNHOLT_FAILING_NEW";

// env sets both variables for the child alone, so the test process keeps all its allocations. With
// VARNHOLT_FAILING_NEW=5, five allocations succeed and the sixth fails. The inner parentheses are
// needed to build a string first, as two character pointers cannot be added.
ProgramResult RunFailing(const char* variable, int64_t successes, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"env", "LD_PRELOAD=" + FixtureFile("libfailing_allocation.so"),
                                        variable + ("=" + std::to_string(successes)), PackageFile("tessary")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command);
}

// A run may make fewer allocations than the one that was counted, and then fails nothing.
bool IsUnfailed(const ProgramResult& result) { return result.out.ends_with("unfailed\n"); }

// The number of allocations that the command makes, or nothing where no library can be preloaded into it, as
// into a program built with the address sanitizer.
std::optional<int64_t> AllocationsOf(const std::function<ProgramResult(int64_t)>& run) {
    // With almost 17 million successes allowed, nothing should fail. If even this run does not say
    // so, the preloaded library is not at work, and the searches below would have no end.
    if (!IsUnfailed(run(1 << 24))) return std::nullopt;
    // Doubling finds a number that is large enough; a command with fewer than 1,024 allocations
    // stays at the first one.
    int64_t all = 1024;
    while (!IsUnfailed(run(all))) all *= 2;
    // Halving steps then lower it to the smallest number that still fails nothing. For a command
    // with 700 allocations, 1024 is lowered to 768, 704 and 700, while 512, 640, 672 and the other
    // values below 700 are refused. This takes about as many runs as the number has binary digits.
    for (int64_t fewer = all / 2; fewer > 0; fewer /= 2) {
        if (IsUnfailed(run(all - fewer))) all -= fewer;
    }
    return all;
}

// The last allocations of a conversion are those of its export, and of unloading what it loaded. Whichever of
// them fails, in the processor, in the imaging library, on the host's side or in the standard library, the
// command fails in one line that says what failed, the old file stays, and the processor is not left loaded
// to the end.
TEST_F(Tessary, KeepsTheOldFileWhicheverAllocationOfAnExportFails) {
    const std::string input = host_.WriteFile(
        "small.dxf",
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nTEXT\n8\n0\n10\n10\n20\n"
        "10\n40\n8\n1\nHello\n0\nENDSEC\n0\nEOF\n");
    // Covers the end of the run only, since trying every allocation of a conversion for two
    // variables and two formats would take far more runs.
    constexpr int64_t kExportAllocations = 30;
    for (const char* variable : {kLibraries, kWholeProgram}) {
        for (const char* name : {"out.wmf", "out.dxf"}) {
            SCOPED_TRACE(std::string(variable) + " " + name);
            const std::string output = host_.Path(name);
            const auto convert = [&](int64_t successes) {
                // Put back before every run, the counting ones included, so that each run replaces
                // an existing file and the contents checked afterwards cannot come from an earlier
                // run.
                EXPECT_TRUE(ReplaceFile(output, "old"));
                return RunFailing(variable, successes, {"convert", input, output});
            };
            const std::optional<int64_t> all = AllocationsOf(convert);
            if (!all) GTEST_SKIP() << "nothing can be preloaded into tessary here";
            int failed = 0;
            // Starts 30 allocations before the end. The last round allows all but one, so the very
            // last allocation fails.
            for (int64_t successes = *all - kExportAllocations; successes < *all; ++successes) {
                const ProgramResult result = convert(successes);
                if (IsUnfailed(result)) continue;
                ++failed;
                EXPECT_EQ(result.exit_code, 1) << successes;
                EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << successes << ": " << result.err;
                EXPECT_THAT(result.err, testing::Not(HasSubstr("Internal Error"))) << successes;
                EXPECT_EQ(ReadFile(output), "old") << successes;
            }
            // Runs that failed nothing are passed over above. More than 15 of the 30 must have
            // failed, or the loop would have proved too little.
            EXPECT_GT(failed, kExportAllocations / 2);
        }
    }
}

// Finding the package, merging the profile and loading the first libraries: an allocation that fails on the
// way, also one in the standard library, ends the command in one line.
TEST_F(Tessary, SaysInOneLineWhenAnAllocationFailsAtTheStart) {
    const auto records = [&](int64_t successes) {
        return RunFailing(kWholeProgram, successes, {"records", wells_});
    };
    const std::optional<int64_t> all = AllocationsOf(records);
    if (!all) GTEST_SKIP() << "nothing can be preloaded into tessary here";
    // Starts with the very first allocation and takes every third, which covers the whole run in a
    // third of the time.
    for (int64_t successes = 0; successes < *all; successes += 3) {
        const ProgramResult result = records(successes);
        if (IsUnfailed(result)) continue;
        EXPECT_EQ(result.exit_code, 1) << successes << ": " << result.err;
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << successes << ": " << result.err;
        // An exception's own text, such as std::bad_alloc, tells a user nothing, so it must not
        // reach the error line.
        EXPECT_THAT(result.err, testing::Not(HasSubstr("std::"))) << successes;
    }
}

// A library may go on after it has said that something failed, with less than was asked for: a face that
// could not be listed, a cache that could not be made. What the libraries above it then say of it follows
// from that failure, and only that is shown.
TEST_F(Tessary, NeverSucceedsAfterAFailureHasBeenReported) {
    const auto convert = [&](int64_t successes) {
        return RunFailing(kLibraries, successes, {"convert", plate_, host_.Path("out.wmf")});
    };
    const std::optional<int64_t> all = AllocationsOf(convert);
    if (!all) GTEST_SKIP() << "nothing can be preloaded into tessary here";
    // Covers the whole conversion and not only its end, as a failure early on may be survived by
    // one library and must still decide the exit code. Every second allocation is tried.
    for (int64_t successes = 0; successes < *all; successes += 2) {
        const ProgramResult result = convert(successes);
        if (IsUnfailed(result)) continue;
        EXPECT_EQ(result.exit_code, 1) << successes << ": " << result.err;
        EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << successes << ": " << result.err;
    }
}

TEST_F(Tessary, PrintsRecordsAsJson) {
    // SYLK counts rows and columns from 1 and the records from 0, so Y2 and X1 become row 1 and
    // column 0. The second cell names no row and stays in the one before. Its byte E4 comes out as
    // ä in UTF-8, and its backslash is doubled for JSON. The source size is that of the 30 bytes
    // written here.
    EXPECT_EQ(Run({"records", host_.WriteFile("cells.slk", "ID\nC;Y2;X1;K0.25\nC;X2;K\"\xE4\\\"\nE\n")}).out,
              R"({"type":"begin","plugin_id":118,"source_size":30,"file_type":3}
{"type":"number","row":1,"column":0,"value":0.25}
{"type":"text","row":1,"column":1,"value":"ä\\"}
{"type":"end"}
)");
    const std::string drawing = Run({"records", plate_}).out;
    EXPECT_THAT(drawing, HasSubstr(R"({"type":"polyline","points":[[10,0],[150,0]],)"));
    // The box is left, top, right, bottom: 62 to 98 and 22 to 58 make a circle of radius 18 around
    // 80,40, the middle of the plate.
    EXPECT_THAT(drawing, HasSubstr(R"({"type":"ellipse","box":[62,58,98,22],)"));
    EXPECT_THAT(
        drawing,
        HasSubstr(R"({"type":"text","at":[0,-14],"value":"Cover plate, 160 x 80","height":5.6,"angle":0,)"));
}

TEST_F(Tessary, KeepsEachCommaSeparatedFieldInOneCell) {
    const std::string cities = "New York,8336817\n\"Washington, D.C.\",689545\n";
    // The quoted comma belongs to the city's name. The line end after the last row opens a row 2,
    // which is sent as one empty cell and does not appear in the exported table below.
    EXPECT_EQ(Run({"records", host_.WriteFile("cities.csv", cities)}).out,
              R"({"type":"begin","plugin_id":112,"source_size":43,"file_type":2}
{"type":"text","row":0,"column":0,"value":"New York"}
{"type":"number","row":0,"column":1,"value":8336817}
{"type":"text","row":1,"column":0,"value":"Washington, D.C."}
{"type":"number","row":1,"column":1,"value":689545}
{"type":"empty","row":2,"column":0,"value":null}
{"type":"end"}
)");
    EXPECT_EQ(Convert(host_.Path("cities.csv"), "cities.dat"),
              "\"New York\",8336817\r\n\"Washington, D.C.\",689545\r\n");
    // The same bytes under .txt are not split at commas, so each line becomes one text cell. The
    // quotes around Washington are still taken off.
    EXPECT_EQ(Convert(host_.WriteFile("cities.txt", cities), "lines.dat"),
              "\"New York,8336817\"\r\n\"Washington, D.C.,689545\"\r\n");
}

TEST_F(Tessary, PassesTheOptionsStringToATablesFilter) {
    const std::string semicolons = host_.WriteFile("s.txt", "1;2;3\n");
    // 59 is the character code of the semicolon.
    EXPECT_THAT(Run({"records", "--options", "Delimiter=59", semicolons}).out,
                HasSubstr(R"({"type":"number","row":0,"column":2,"value":3})"));
    EXPECT_EQ(Convert(semicolons, "s.dat", "Delimiter=59"), "1,2,3\r\n");
    // The counterpart without the option: the line stays one cell, so the split above is the
    // option's doing and was not saved for later runs.
    EXPECT_EQ(Convert(semicolons, "one.dat"), "\"1;2;3\"\r\n");
}

// As Save As writes them, so that each reads back whole through the reader of its name.
TEST_F(Tessary, WritesATableUnderEveryNameThatATextReaderOpens) {
    // Holds what a delimited text can easily lose: a comma inside a text, an apostrophe, a space,
    // a fraction, a negative number, and a gap, as the second row has no cell in its second
    // column.
    const std::string table =
        host_.WriteFile("t.slk",
                        "ID;P\r\nC;Y1;X1;K\"Lake, North\"\r\nC;X2;K42.5\r\nC;X3;K\"O'Brien\"\r\n"
                        "C;Y2;X1;K\"two words\"\r\nC;X3;K-3\r\nE\r\n");
    // Every other name is compared with this conversion by turning its file into the same format
    // again. The number looked for below makes sure that the measure itself is not empty.
    const std::string whole = Convert(table, "t.dat");
    EXPECT_THAT(whole, HasSubstr("42.5"));
    for (const char* name : {"t.csv", "t.txt", "T.CSV"}) {
        Convert(table, name);
        EXPECT_EQ(Convert(host_.Path(name), "back.dat"), whole) << name;
    }
}

TEST_F(Tessary, ConvertsToEveryTargetAndLeavesTheSavedOptions) {
    const std::string profile = ReadFile(PackageFile("TESSARY.INI"));
    // The name has spaces and an earlier dot, so only what follows the last dot may choose the
    // format, and capitals must do as well.
    Convert(wells_, "My Wells v1.2.SLK");
    EXPECT_EQ(Convert(host_.Path("My Wells v1.2.SLK"), "back.dat"), ReadFile(wells_));
    // The table has neither its end record nor a last line end, and its last cell must still
    // arrive.
    EXPECT_EQ(Convert(host_.WriteFile("unended.slk", "ID;P\r\nC;X1;Y1;K1\r\nC;X2;Y1;K2"), "unended.dat"),
              "1,2\r\n");

    const std::pair<const char*, const char*> targets[] = {{"a.png", "\x89PNG"},
                                                           {"a.pdf", "%PDF"},
                                                           {"a.wmf", "\xD7\xCD\xC6\x9A"},
                                                           {"a.clp", "\x50\xC3"},
                                                           {"a.dxf", "0"}};
    // The mark may stand anywhere in the first four bytes, because a text DXF starts with two
    // spaces before its 0.
    for (const auto& [name, start] : targets)
        EXPECT_THAT(Convert(plate_, name).substr(0, 4), HasSubstr(start)) << name;
    // The options string turns the same export into a binary one. The profile is compared only
    // after this, as a run with options is the one that might save them.
    EXPECT_THAT(Convert(plate_, "b.dxf", "FormatASCII=0,Color1=1;2;3;"), StartsWith("AutoCAD Binary DXF"));
    EXPECT_EQ(ReadFile(PackageFile("TESSARY.INI")), profile);

    EXPECT_THAT(Run({"records", host_.Path("a.dxf")}).out, HasSubstr("dashes"));

    // A PNG has 8 bytes of signature, then the length and the name of its first chunk with 4 bytes
    // each, so the width is at byte 16. It is stored with the high byte first and is swapped for
    // the comparison.
    constexpr size_t kPngWidth = 16;
    EXPECT_EQ(__builtin_bswap32(ByteReader(ReadFile(host_.Path("a.png"))).ReadAt<uint32_t>(kPngWidth)),
              1024U);
    EXPECT_THAT(Run({"records", host_.Path("a.png")}).out, HasSubstr(R"("width":1024,)"));
}

TEST_F(Tessary, TakesTheUsersSavedOptionsAndLeavesThemAsTheyWere) {
    // The saved options of a user take precedence over those in the package. The first conversion
    // runs before this file exists, gives text, and must not create it; the second finds
    // FormatASCII=0 and gives a binary file.
    const std::string user_profile = "C:\\WINDOWS\\TESSARY.INI";
    const std::string package = ReadFile(PackageFile("TESSARY.INI"));
    EXPECT_THAT(Convert(plate_, "a.dxf"), StartsWith("  0\r\nSECTION"));
    EXPECT_FALSE(FileExists(user_profile));

    const std::string saved = "[Options,KTODXF]\r\nFormatASCII=0\r\n";
    ASSERT_TRUE(ReplaceFile(user_profile, saved));
    EXPECT_THAT(Convert(plate_, "b.dxf"), StartsWith("AutoCAD Binary DXF"));
    // Both profiles are compared, since the program merges them and could write the result back to
    // either.
    EXPECT_EQ(ReadFile(user_profile), saved);
    EXPECT_EQ(ReadFile(PackageFile("TESSARY.INI")), package);
}

// The corners of a red line, 2 wide, in whatever units and place the drawing has them.
void ExpectRedHook(const host::Drawing& drawing, bool has_width) {
    ASSERT_EQ(drawing.objects.size(), 1U);
    const LineAttributes line = drawing.StyleOf(drawing.objects[0]).line;
    const host::Vertices points = std::get<host::Drawing::Line>(drawing.ShapeOf(drawing.objects[0])).points;
    ASSERT_EQ(points.size(), 3U);
    // The hook was drawn through 0,0, 100,0 and 80,50, so its first side gives the scale. If the
    // file comes back 20 times larger, unit is 20, and the third point at 1600,1000 from the first
    // is measured as 80,50 again.
    const double unit = (points[1].x - points[0].x) / 100;
    // Also rules out a picture mirrored from left to right.
    EXPECT_GT(unit, 0);
    EXPECT_NEAR((points[2].x - points[0].x) / unit, 80, 0.05);
    EXPECT_NEAR((points[2].y - points[0].y) / unit, 50, 0.05);
    EXPECT_EQ(ColorRefOf(line.colour), RGB(255, 0, 0));
    if (has_width) {
        EXPECT_NEAR(line.width / unit, 2, 0.05);
    }
}

TEST_F(Tessary, ReadsBackWhatTheOutputProcessorsWrite) {
    // Colour number 1 is red in DXF, and groups 40 and 41 give the width at the start and at the
    // end of each segment, here both 2.
    std::string hook = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n0\n62\n1\n40\n2\n41\n2\n";
    for (const char* point : {"10\n0\n20\n0\n", "10\n100\n20\n0\n", "10\n80\n20\n50\n"})
        hook += std::string("0\nVERTEX\n8\n0\n") + point;
    const std::string input = host_.WriteFile("hook.dxf", hook + "0\nSEQEND\n0\nENDSEC\n0\nEOF\n");
    // Text and binary DXF must carry the same drawing.
    for (const char* options : {"FormatASCII=1", "FormatASCII=0"}) {
        SCOPED_TRACE(options);
        Convert(input, "out.dxf", options);
        ExpectRedHook(ReadBack("KTIDXF2.DLL", "out.dxf"), true);
    }
    for (const char* name : {"out.wmf", "out.clp"}) {
        SCOPED_TRACE(name);
        Convert(input, name);
        // This filter gives widths in inches, which the host takes back into the drawing's units.
        ExpectRedHook(ReadBack("KTIWMF2.DLL", name), false);
        // Converting once more to DXF makes the width comparable, so here it is checked although
        // it was passed over just above.
        Convert(host_.Path(name), "again.dxf");
        ExpectRedHook(ReadBack("KTIDXF2.DLL", "again.dxf"), true);
    }
}

TEST_F(Tessary, SplitsWhatExceedsThePointLimitsAndKeepsAMapsCoordinates) {
    constexpr int kPoints = 20'000;
    std::string map = std::to_string(kPoints) + ",0\n";
    // The points zigzag between two heights, so no three in a row lie on one line and none can be
    // dropped without changing the shape.
    for (int i = 0; i < kPoints; ++i)
        map += std::to_string(500'000 + i) + ',' + std::to_string(4'000'000 + i % 2 * 1000) + '\n';
    Convert(host_.WriteFile("long.bln", map), "long.dxf");
    // A reader independent of this program judges the file. Coordinates are rounded to tens, which
    // allows a small loss of precision: the last point, 519999, shows as 520000.
    const ProgramResult read = RunProgram(
        {"/usr/bin/python3", "-c",
         "import ezdxf, sys\n"
         "p = [v.dxf.location for e in ezdxf.readfile(sys.argv[1]).modelspace() for v in e.vertices]\n"
         "print(len(p), [round(c, -1) for v in (p[0], p[-1]) for c in (v.x, v.y)])",
         host_.Path("long.dxf")});
    // The two vertices beyond 20,000 fit a line cut in two places, with the joint point in both
    // neighbouring pieces. If Python or its module is not there, the error output shows it.
    EXPECT_EQ(read.out, "20002 [500000.0, 4000000.0, 520000.0, 4001000.0]\n") << read.err;
}

TEST_F(Tessary, CentresMathTextInItsFacesAndSaysWhatIsWrongWithIt) {
    const std::string pdf = host_.Path("text.pdf");
    const std::string markup = "H\\up40 {\\f\"Courier New\" H}\nHHHH\nH\\dn40 H";
    EXPECT_EQ(Run({"text", markup, pdf}).err, "");
    // Liberation Mono stands in for Courier New, so finding it shows that the face named in the
    // markup was used.
    EXPECT_THAT(RunProgram({"pdffonts", pdf}).out, HasSubstr("LiberationMono"));

    constexpr size_t kSide = 100;
    const std::string side = std::to_string(kSide);
    const std::string picture =
        RunProgram({"pdftoppm", "-gray", "-scale-to-x", side, "-scale-to-y", side, pdf}).out;
    // Without this the subtraction below would wrap around when no picture came out.
    ASSERT_GT(picture.size(), kSide * kSide);
    // The picture has a short header and then one byte for each pixel, so the last 10,000 bytes
    // are the pixels.
    const std::string greys = picture.substr(picture.size() - kSide * kSide);
    // Dividing a position by the width gives its row. In a centred text the blank rows above and
    // below are alike, so the first and last inked rows add up to about 100, for instance 30 and
    // 69. A blank page finds nothing, gives a huge number and fails.
    EXPECT_NEAR(greys.find_first_not_of('\xFF') / kSide + greys.find_last_not_of('\xFF') / kSide, kSide, 5);

    const std::string former = ReadFile(pdf);
    const auto faulty = Run({"text", "a\\foo b", pdf});
    EXPECT_THAT(faulty.err, HasSubstr("Unrecognized Math Text instruction"));
    EXPECT_EQ(faulty.exit_code, 1);
    // An instruction that is not understood must leave the earlier PDF as it was.
    EXPECT_TRUE(ReadFile(pdf) == former);
}

TEST_F(Tessary, WritesTheSameUnderALocaleWithADecimalComma) {
    const auto outputs = [&] {
        return std::vector{Convert(wells_, "a.slk"), Convert(plate_, "a.dxf"), Convert(plate_, "a.png"),
                           Run({"records", wells_}).out};
    };
    const std::vector<std::string> plain = outputs();
    // The locale is compiled into the test's own directory, so it need not be installed on the
    // system.
    ASSERT_EQ(RunProgram({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", host_.Path("de_DE")}).exit_code, 0);
    setenv("LOCPATH", host_.Path("").c_str(), 1);
    setenv("LC_ALL", "de_DE", 1);
    // Proves that child processes really get the decimal comma; without it the comparison below
    // could pass under the usual locale.
    EXPECT_EQ(RunProgram({"locale", "decimal_point"}).out, ",\n");
    EXPECT_TRUE(outputs() == plain);
    // The variables belong to the whole test process, and later tests would otherwise run under
    // this locale.
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
}

}  // namespace
}  // namespace varnholt::test
