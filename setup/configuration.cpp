/*
 * Adapts the system to the files just copied. ConfigureInstall takes one of two ways: a server
 * install only turns its server-info file into an INF file, while the other types edit the INI
 * files, run REGEDIT and fill the program group. The helpers share the Installation and rely on
 * earlier steps having set its type, its directories and installs_ole2. Only the registration can
 * answer false, and the program group is then not created.
 */
#include "setup/configuration.h"

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "platform/toolkit/detection.h"
#include "platform/toolkit/tasks.h"
#include "platform/windowing/message_loop.h"
#include "runtime/format_text.h"
#include "runtime/locator.h"

namespace varnholt::setup {
namespace {

constexpr int kWinIniChangedDialog = 1800;
constexpr char kRegistered[] = "Successfully completed registration database updates";

// Where the programs are: on the server, for a workstation.
std::string InstallDirectory(const Installation& run) {
    // InstalledFile appends a file name directly to this result, so it has to end with a
    // separator.
    return JoinPath(FullPath(run.type == InstallType::kWorkstation ? run.source : run.destination), "");
}

std::string InstalledFile(Installation& run, const char* section, const char* key) {
    return InstallDirectory(run) + run.api.GetSectionKeyFilename(section, key);
}

void UpdateAppIni(Installation& run) {
    run.log.LogLine("Starting modifications to application .INI file");
    // The edited file is the copy in the destination, even for a workstation; only the value
    // written into it then points to the source.
    run.api.CreateIniKeyValue(run.destination + run.api.GetSectionKeyFilename(kModifiedFiles, "Init"),
                              "Typefaces,KFESYM", "%SymbolPath", InstallDirectory(run));
    run.log.LogLine("Successfully completed application .INI modifications");
}

void UpdateWinIni(Installation& run) {
    run.log.LogLine("Starting modifications to WIN.INI file");
    const std::string program = InstalledFile(run, kApplicationFiles, "Application");
    std::string internal_name = toolkit::QueryVersionValue(program, "InternalName");
    // A program without an InternalName in its version data gets its file name as the key:
    // TESSARY.EXE would give TESSARY.
    if (internal_name.empty()) internal_name = WithoutExtension(FileNameOf(program));
    const std::string win_ini = JoinPath(GetWindowsDir(), kWinIni);
    // The backup has to come before the new key is written, or it would hold the changed file.
    if (FileExists(win_ini)) run.api.CopyFile(win_ini, GetWindowsDir() + "WININI.BAK");
    run.api.CreateIniKeyValue(win_ini, kMakerSection, internal_name,
                              run.destination.substr(0, run.destination.size() - 1));
    run.log.LogLine("Successfully completed WIN.INI modifications");
    run.Tell(kWinIniChangedDialog);
}

bool RunRegedit(Installation& run, const std::string& path) {
    run.log.LogLine("Running REGEDIT to process file: " + path);
    const toolkit::StartedTask task =
        toolkit::WinExec({NativePath(run.source + "REGEDIT"), "/S", FullPath(path)});
    if (task.error != 0) {
        run.log.LogLine(FormatText("WinExec returned error code: %d", task.error));
        return false;
    }
    // Messages are dispatched during the wait, so that setup's own windows go on being painted
    // while REGEDIT runs.
    if (toolkit::WaitForTask(task, [] { DispatchWaitingMessages(); })) return true;
    run.log.LogLine("REGEDIT failed");
    return false;
}

// `I is the install directory and `` one backquote.
std::string Expanded(std::string_view text, const std::string& directory) {
    // With the directory C:\TESSARY\, the text `IA.EXE becomes C:\TESSARY\A.EXE. A backquote
    // before any other character is kept together with it, and one that ends the text yields
    // nothing.
    std::string expanded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '`') {
            expanded += text[i];
        } else if (++i < text.size()) {
            expanded += text[i] == 'I'   ? directory
                        : text[i] == '`' ? "`"
                                         : std::string(text.substr(i - 1, 2));
        }
    }
    return expanded;
}

bool ExpandRegTemplate(Installation& run) {
    // An INF file without this key has nothing to register, which counts as success.
    if (!run.HasKey(kRegFiles, "TessReg")) return true;
    const std::string path = run.destination + run.api.GetSectionKeyFilename(kRegFiles, "TessReg");
    const auto contents = FileContents::Read(path);
    // Each step runs only if the one before it succeeded, so REGEDIT never gets a template whose
    // paths were not filled in.
    return contents &&
           ReplaceFile(path, Expanded(contents->bytes(), InstallDirectory(run)), LinkAtTarget::kReplace) &&
           RunRegedit(run, path);
}

bool RegisterOle2AndApp(Installation& run) {
    // BuildCopyList sets this flag and, with it, puts the Ole2Reg file on the list for the system
    // directory, where it is looked up here.
    if (run.installs_ole2) {
        run.log.LogLine("Starting to register OLE2 to registration database");
        if (!RunRegedit(run, GetWindowsSysDir() + run.api.GetSectionKeyFilename(kRegFiles, "Ole2Reg")))
            return false;
        run.log.LogLine(kRegistered);
    }
    run.log.LogLine("Starting to register Tessary to registration database");
    if (!ExpandRegTemplate(run)) return false;
    run.log.LogLine(kRegistered);
    return true;
}

void CreateProgmanEntries(Installation& run) {
    constexpr char kGroup[] = "Varnholt";
    constexpr char kScripting[] = "KT Scribent";
    run.log.LogLine("Starting Program Manager updates");
    run.api.CreateProgmanGroup(kGroup);
    run.api.CreateProgmanItem(kGroup, {kApplicationName, InstalledFile(run, kApplicationFiles, "Application"),
                                       "", run.is_windows_30 ? "" : run.destination});
    run.api.CreateProgmanItem(kGroup, {std::string(kApplicationName) + " Notes", toolkit::kNotepad,
                                       InstalledFile(run, kApplicationFiles, "Notes")});
    run.api.CreateProgmanItem(
        kGroup, {kScripting, InstalledFile(run, kScriptingFiles, kScripting), "", run.destination});
    run.log.LogLine("Successfully completed Program Manager updates");
}

// The server-info file becomes the server's INF file, and its absence tells a later run that it is on a
// server.
void FinishServerInstall(Installation& run) {
    const std::string server_info =
        run.destination + run.api.GetSectionKeyFilename(kSetupFiles, "Server Info");
    // The last letter of the INF name gives way to an underscore: SETUP.INF is written as
    // SETUP.IN_. The copy must precede the removal, which takes away its source.
    run.api.CopyFile(server_info, run.destination + run.inf_name.substr(0, run.inf_name.size() - 1) + '_');
    run.api.RemoveFile(server_info);
}

}  // namespace

bool ConfigureInstall(Installation& run) {
    if (run.type == InstallType::kServer) {
        FinishServerInstall(run);
        return true;
    }
    // These steps work on files in the destination or the Windows directories, so they must follow
    // the copying.
    UpdateAppIni(run);
    UpdateWinIni(run);
    if (!RegisterOle2AndApp(run)) return false;
    CreateProgmanEntries(run);
    return true;
}

}  // namespace varnholt::setup
