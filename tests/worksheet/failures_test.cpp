// Each allocation and each write fails in turn during an import and a save.
#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "tests/worksheet/loaded_worksheet.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;

// The long text is there to make a cell allocate; the second row starts with a blank cell and ends
// with a number.
constexpr char kCells[] = "1|a text that needs memory of its own\n|2.5";
constexpr char kOldFile[] = "old";

// The fault, the extension of the files, and whether the caller has windows.
class Failures : public testing::TestWithParam<std::tuple<Fault*, std::string, bool>> {
  protected:
    // Writes the input file with the library itself while no fault is armed, then ends that caller
    // and drops its messages, so a test starts clean. The members declared below are already set
    // up when this body runs.
    Failures() {
        const LoadedWorksheet converter(host);
        converter->wksSaveFile({}, converter.Create(kCells), input.c_str());
        converter->wksDone(kCaller);
        host.messages.clear();
    }

    bool Convert(const LoadedWorksheet& wks) const {
        const HWKS document = wks->wksLoadFile(kCaller, owner, input.c_str(), 0);
        if (!document) return false;
        // The result is kept until the document has been destroyed, so a failed save leaves none
        // behind.
        const bool saved = wks->wksSaveFile(owner, document, output.c_str()) == kSaved;
        wks->wksDestroy(document);
        return saved;
    }

    // The order matters: the paths below are built from host and extension.
    TestHost host;
    Fault& fault = *std::get<Fault*>(GetParam());
    const std::string extension = std::get<std::string>(GetParam());
    const HWND owner = std::get<bool>(GetParam()) ? host.Owner() : HWND{};
    const std::string input = host.Path("in" + extension);
    const std::string output = host.Path("out" + extension);
};

TEST_P(Failures, EndInAMessageAndSpareTheOldFile) {
    const LoadedWorksheet wks(host, owner);
    int failures = 0;
    bool struck = true;
    // Allows one more success each round and stops when a conversion finishes with the fault still
    // armed, since every possible point of failure has then been passed.
    for (int64_t successes = 0; struck && !HasFailure(); ++successes) {
        SCOPED_TRACE(successes);
        host.WriteFile("out" + extension, kOldFile);
        // Forgets the remembered type, so each round meets the same steps and the count of
        // successes keeps its meaning.
        host.SetProfile(kApplicationName, "DataFileType", std::nullopt);
        fault.FailAfter(successes);
        const bool saved = Convert(wks);
        struck = !fault.IsArmed();
        fault.Disarm();

        // What fails may be something that can be done without, such as remembering the file's type.
        EXPECT_TRUE(saved || (struck && !host.messages.empty()));
        EXPECT_EQ(ReadFile(output), saved ? ReadFile(input) : kOldFile);
        // No temporary file may be left, whether the save worked or not.
        EXPECT_THAT(host.Files(), ElementsAre("in" + extension, "out" + extension));
        EXPECT_TRUE(!owner || IsWindowEnabled(owner));
        host.messages.clear();
        failures += saved ? 0 : 1;
    }
    // Guards against a loop that passes because the fault hardly ever struck.
    EXPECT_GE(failures, 4);
    EXPECT_EQ(wks->wksDone(kCaller), 1) << "A document was left behind";
}

std::string NameOf(const testing::TestParamInfo<Failures::ParamType>& info) {
    const auto& [fault, extension, has_windows] = info.param;
    // Drops the dot from the extension, as test names may hold only letters, digits and
    // underscores: "write_dat_shown".
    return (fault == &write_fault ? "write_" : "allocation_") + extension.substr(1) +
           (has_windows ? "_shown" : "");
}

INSTANTIATE_TEST_SUITE_P(Worksheet, Failures,
                         testing::Combine(testing::Values(&allocation_fault, &write_fault),
                                          testing::Values(".dat", ".slk"), testing::Bool()),
                         NameOf);

}  // namespace
}  // namespace varnholt::test
