/*
 * Builds the toolkit's copy list for the chosen type of installation and compares its cost with
 * the free space. System files pass a version and write test first, except for a server, which
 * just stores them in its destination. BuildCopyList has to run before CheckDiskSpace, which reads
 * the copy list and the reserve list, and ShortageText reads the needs that CheckDiskSpace leaves.
 * The three can be repeated for another destination, because each round resets the lists.
 */
#include "setup/copy_plan.h"

#include <charconv>

#include "platform/kernel/files.h"
#include "platform/toolkit/detection.h"
#include "platform/windowing/input.h"
#include "runtime/format_text.h"

namespace varnholt::setup {
namespace {

constexpr char kWinHelpFiles[] = "WinHelp Files";
constexpr size_t kDrives = 26;
constexpr const char* kOle2Keys[] = {"Ole2Dll",    "CompObjDll", "TypeLibDll",  "Ole2DispDll",
                                     "StorageDll", "Ole2NlsDll", "Ole2ProxDll", "Ole2ConvDll"};
constexpr const char* kWindows30Keys[] = {"VerDll", "ShellDll", "CommDlgDll"};

// The items of the lists of bytes are whole numbers that the program and the toolkit make.
int64_t ListNumber(Installation& run, const char* list, size_t item) {
    const std::string text = run.api.GetListItem(list, item);
    // Stays 0 if the item does not begin with a number.
    int64_t bytes = 0;
    std::from_chars(text.data(), text.data() + text.size(), bytes);
    return bytes;
}

bool IsNewerVersion(std::string_view offered, std::string_view installed) {
    for (size_t field = 1; field <= 4; ++field) {
        const uint32_t new_value = toolkit::GetVersionNthField(offered, field);
        const uint32_t old_value = toolkit::GetVersionNthField(installed, field);
        if (new_value != old_value) return new_value > old_value;
    }
    return false;
}

// kLeave means that there is nothing to copy, and kProtected ends the building of the list.
enum class Verdict { kLeave, kReplace, kProtected };

Verdict CheckSystemFile(Installation& run, const char* section, const char* key, const std::string& directory,
                        const char* protection) {
    const std::string name = run.api.GetSectionKeyFilename(section, key);
    const std::string path = directory + name;
    if (toolkit::Toolkit::IsOptionalAndAbsent(*run.api.toolkit().inf().Line(section, key), run.source))
        return Verdict::kLeave;
    // A file that is not there yet skips the comparison and goes on to the write test.
    if (FileExists(path) && !IsNewerVersion(run.api.GetSectionKeyVersion(section, key),
                                            toolkit::QueryVersionValue(path, "FileVersion")))
        return Verdict::kLeave;
    // Tested only once a replacement is due, so a protected file that is already current brings no
    // warning.
    if (run.api.IsFileWritable(path)) return Verdict::kReplace;
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(run.api.toolkit().frame(), path + protection + "Run Setup from an account with write access.",
               "Varnholt Setup", MB_ICONEXCLAMATION);
    return Verdict::kProtected;
}

Verdict AddSystemFile(Installation& run, const char* key) {
    const Verdict verdict = CheckSystemFile(run, kSystemFiles, key, GetWindowsSysDir(),
                                            " must be installed, but the directory is write-protected.\n");
    if (verdict == Verdict::kReplace)
        run.api.AddSectionKeyFileToCopyList(kSystemFiles, key, run.source, GetWindowsSysDir());
    return verdict;
}

bool AddWindows30Files(Installation& run) {
    // Besides testing, AddSystemFile puts files on the copy list. The search ends at the first
    // protected file, and the user sees one warning, not several.
    if (std::ranges::any_of(kWindows30Keys,
                            [&](const char* key) { return AddSystemFile(run, key) == Verdict::kProtected; }))
        return false;
    const std::string directory = IsWindowsShared() ? GetWindowsSysDir() : GetWindowsDir();
    const Verdict verdict =
        CheckSystemFile(run, kWinHelpFiles, "WinHelpExe", directory,
                        " is write-protected and cannot be replaced with a later version.\n");
    // The verdict on WinHelpExe alone decides for the whole section.
    if (verdict == Verdict::kReplace) run.api.AddSectionFilesToCopyList(kWinHelpFiles, run.source, directory);
    return verdict != Verdict::kProtected;
}

bool AddSystemFiles(Installation& run) {
    for (const char* key : kOle2Keys) {
        const Verdict verdict = AddSystemFile(run, key);
        if (verdict == Verdict::kProtected) return false;
        if (verdict == Verdict::kLeave) continue;
        // One replaced file is enough to have OLE 2 registered later by RegisterOle2AndApp.
        run.installs_ole2 = true;
        // StdOleTlb has no test of its own; it goes along whenever TypeLibDll is replaced.
        if (std::string_view(key) == "TypeLibDll")
            run.api.AddSectionKeyFileToCopyList(kSystemFiles, "StdOleTlb", run.source, GetWindowsSysDir());
    }
    if (run.installs_ole2)
        run.api.AddSectionKeyFileToCopyList(kRegFiles, "Ole2Reg", run.source, GetWindowsSysDir());
    return !run.is_windows_30 || AddWindows30Files(run);
}

void AddSections(Installation& run, std::initializer_list<const char*> sections) {
    for (const char* section : sections)
        run.api.AddSectionFilesToCopyList(section, run.source, run.destination);
}

}  // namespace

bool BuildCopyList(Installation& run) {
    const WaitCursor hourglass;
    // One zero for each drive, A to Z. Without this reset, the reserves that CheckDiskSpace adds
    // would pile up each time another directory is tried.
    run.api.toolkit().lists[kExtraList].assign(kDrives, "0");
    run.api.toolkit().copy_list.clear();
    run.installs_ole2 = false;
    if (run.type == InstallType::kServer) {
        // A server only keeps these files for its workstations, so they go to the destination
        // whatever versions this machine has.
        AddSections(run, {kSystemFiles});
        run.api.AddSectionKeyFileToCopyList(kRegFiles, "Ole2Reg", run.source, run.destination);
    } else if (!AddSystemFiles(run)) {
        // Drops the files that were listed before the protected one was met.
        run.api.toolkit().copy_list.clear();
        run.log.LogLine("Error building copy list");
        return false;
    }
    // A workstation runs the programs from the server and copies only the files below.
    if (run.type != InstallType::kWorkstation)
        AddSections(run, {kApplicationFiles, kScriptingFiles, "Subsystem Files", "Symbol Files"});
    AddSections(run, {kModifiedFiles, "Data Files", "KTMAC Data Files"});
    if (run.HasKey(kRegFiles, "TessReg"))
        run.api.AddSectionKeyFileToCopyList(kRegFiles, "TessReg", run.source, run.destination);
    if (run.type == InstallType::kServer) AddSections(run, {kSetupFiles});
    run.log.LogLine("Copy list was successfully built");
    return true;
}

int64_t CheckDiskSpace(Installation& run) {
    constexpr int64_t kSpareAtDestination = 10'000;
    constexpr int64_t kSpareForWindows = 100'000;
    const auto add_extra = [&](const std::string& path, int64_t bytes) {
        // List items count from 1, so drive C gives 'C' - 'A' + 1 = 3.
        const size_t item = toolkit::DriveOf(path) - 'A' + 1;
        run.api.ReplaceListItem(kExtraList, item, std::to_string(ListNumber(run, kExtraList, item) + bytes));
    };
    // The reserves add up if both directories are on one drive: C then gets 10,000 + 100,000 =
    // 110,000 bytes.
    add_extra(run.destination, kSpareAtDestination);
    add_extra(GetWindowsDir(), kSpareForWindows);
    run.api.toolkit().lists[kCostList].clear();
    run.api.toolkit().lists[kNeedList].clear();
    return run.api.GetCopyListCost(kExtraList, kCostList, kNeedList);
}

std::string ShortageText(Installation& run) {
    constexpr size_t kLongEnough = 70;
    std::string text;
    // The length is tested before an entry is added, so the last one may take the text past 70
    // characters. A need of 52000 bytes on drive 3 is shown as C: 52000.
    for (size_t drive = 1; drive <= kDrives && text.size() < kLongEnough; ++drive) {
        const int64_t bytes = ListNumber(run, kNeedList, drive);
        if (bytes > 0) text += FormatText("%c: %ld   ", static_cast<char>('A' + drive - 1), bytes);
    }
    return text;
}

}  // namespace varnholt::setup
