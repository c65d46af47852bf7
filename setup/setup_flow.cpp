/*
 * Leads the user through an installation, from the welcome to the closing dialog, and turns the
 * outcome into an exit code. SetupMain starts the toolkit, and Run then prepares the shared
 * Installation and calls Install, which asks for a directory, chooses the type, plans the copy,
 * waits for running programs, copies and configures. Plain refusals return false and usually lead
 * back to a question. Leaving setup is a SetupExit exception instead, which passes through all the
 * steps up to Run, where EndEarly logs it and picks the exit code.
 */
#include "setup/setup_flow.h"

#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/system.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/detection.h"
#include "platform/toolkit/running_programs.h"
#include "platform/windowing/input.h"
#include "runtime/format_text.h"
#include "runtime/locator.h"
#include "setup/configuration.h"
#include "setup/copy_plan.h"

namespace varnholt::setup {
namespace {

constexpr char kVersion[] = "1.00";

enum Dialog {
    kWelcome = 100,
    kQuit = 200,
    kDestination = 300,
    kFailed = 400,
    kDone = 700,
    kHelp = 900,
    kIsSource = 1000,
    kExists = 1100,
    kCannotCreate = 1200,
    kBillboard = 1300,
    kRunning = 1400,
    kAskServer = 1500,
    kAskWorkstation = 1510,
    kServerDone = 1600,
    kInstalledAlready = 1700,
    kNoRoom = 6300,
    kNoDirectory = 6400,
};

void InitSetup(Installation& run, const std::string& program_path) {
    // The low byte of GetVersion is the major version and the next byte the minor one: 0x0A03
    // gives 3 and 10, which is Windows 3.10.
    const int major = GetVersion() & 0xFF;
    const int minor = GetVersion() >> 8 & 0xFF;
    run.is_windows_30 = std::pair(major, minor) < std::pair(3, 10);
    run.source = run.api.GetSymbolValue("STF_SRCDIR");
    run.log.Create();
    run.log.LogLine(FormatText("%s Setup (V%s) started on: ", kApplicationName, kVersion) + DateText());
    run.log.LogLine(FormatText("giSTPWinMajor = %d, giSTPWinMinor = %d", major, minor));
    run.log.LogLine(GetWindowsDir());
    run.log.LogLine(GetWindowsSysDir());
    run.log.LogLine("The source directory is: " + run.source);
    run.log.LogLine("The temporary directory is: " + run.api.GetSymbolValue("STF_CWDDIR"));

    SetWindowText(run.api.toolkit().frame(), "Varnholt Setup");
    run.api.toolkit().SetAbout("Varnholt Setup",
                               FormatText("%s for Windows Setup - Version %s", kApplicationName, kVersion));
    // The INF file is named after the program, so SETUP.EXE reads SETUP.INF. Renaming one means
    // renaming the other.
    run.inf_name = std::string(WithoutExtension(FileNameOf(program_path))) + ".INF";
    run.api.ReadInfFile(run.api.GetSymbolValue("STF_CWDDIR") + run.inf_name);
    // The default directory takes its name from the program's entry in the INF file, which must
    // have been read by now. TESSARY.EXE would give C:\TESSARY\.
    run.destination = FormatText(
        "C:\\%s\\",
        ToUpper(WithoutExtension(run.api.GetSectionKeyFilename(kApplicationFiles, "Application"))));
}

// Returns only if the user decides to stay, so callers simply ask their question again.
void OfferToQuit(Installation& run) {
    if (run.Ask(kQuit, "FQuitDlgProc") == DialogEvent::kExit) throw SetupExit{SetupExit::kUserExit};
}

void AskUntilContinued(Installation& run, Dialog dialog, const char* procedure, int help = 0) {
    while (run.Ask(dialog, procedure, help) != DialogEvent::kContinue) OfferToQuit(run);
}

void PlayWelcome(Installation& run) {
    constexpr uint16_t kAsynchronousWithoutDefault = 3;
    const Library sounds(LocateFile(GetProgramModule(), "MMSYSTEM.DLL").value_or(""));
    auto* play = sounds.Find<BOOL(const char*, uint16_t)>("SNDPLAYSOUND");
    // The sound is an extra: without the function, the welcome goes on in silence.
    if (play)
        play((run.api.GetSymbolValue("STF_CWDDIR") + "WELCOME.WAV").c_str(), kAsynchronousWithoutDefault);
}

// With the separator that the path already uses, so that the log shows it as typed.
std::string AsDirectory(std::string_view path) {
    if (!path.empty() && IsPathSeparator(path.back())) return std::string(path);
    // D:/APPS becomes D:/APPS/, while a path without any separator gets a backslash.
    const size_t last = path.find_last_of("/\\");
    return std::string(path) + (last == std::string_view::npos ? '\\' : path[last]);
}

// False means that AskDestination has to ask again. The destination is set before the later tests,
// so a directory refused by them is offered again for editing.
bool AcceptDestination(Installation& run, const std::string& typed) {
    const auto refuse = [&](Dialog why) {
        run.Tell(why);
        return false;
    };
    if (!toolkit::IsValidPath(typed)) return refuse(kNoDirectory);
    run.destination = AsDirectory(typed);
    if (IsSameFile(run.destination, run.source)) return refuse(kIsSource);
    // A new directory is created without a further question; only one that exists needs the user's
    // consent below.
    if (!DirectoryExists(run.destination))
        return toolkit::CreateDirectory(run.destination) || refuse(kCannotCreate);
    // The application's INI file serves as the sign of an earlier installation, and decides which
    // of the two dialogs asks for consent.
    if (!FileExists(run.destination + run.api.GetSectionKeyFilename(kModifiedFiles, "Init")))
        return run.Tell(kExists);
    run.log.LogLine("Application already installed in: " + run.destination);
    return run.Tell(kInstalledAlready);
}

bool AskDestination(Installation& run) {
    while (true) {
        // Shown without the closing separator, which AsDirectory adds again to what is typed.
        run.api.SetSymbolValue("EditTextIn", run.destination.substr(0, run.destination.size() - 1));
        run.api.SetSymbolValue("EditFocus", "END");
        const DialogEvent event = run.Ask(kDestination, "FEditDlgProc", kHelp);
        if (event == DialogEvent::kCancel) return false;
        // If the user stays after all, the loop shows the question once more.
        if (event == DialogEvent::kExit) OfferToQuit(run);
        if (event == DialogEvent::kContinue && AcceptDestination(run, run.api.GetSymbolValue("EditTextOut")))
            return true;
    }
}

// Ends only with an accepted destination or by an exception. Cancelling the directory question
// brings back the welcome.
void Welcome(Installation& run) {
    do {
        if (!run.is_windows_30) PlayWelcome(run);
        AskUntilContinued(run, kWelcome, "FInfoDlgProc", kHelp);
    } while (!AskDestination(run));
}

InstallType ChooseInstallType(Installation& run) {
    // FinishServerInstall removes this file from a server's directory, so a source without it is
    // taken to be a server.
    const bool is_on_server =
        !FileExists(run.source + run.api.GetSectionKeyFilename(kSetupFiles, "Server Info"));
    // With an ordinary source and a local destination there is nothing to choose, so no question
    // is asked.
    if (!is_on_server && !toolkit::IsRemoteDrive(run.destination)) return InstallType::kStandard;
    run.api.SetSymbolValue("RadioDefault", "2");
    AskUntilContinued(run, is_on_server ? kAskWorkstation : kAskServer, "FRadioDlgProc");
    // Button 1 is the standard installation in both dialogs. The preselected button 2 is the
    // workstation or the server, depending on the source.
    if (run.api.GetSymbolValue("ButtonChecked") == "1") return InstallType::kStandard;
    return is_on_server ? InstallType::kWorkstation : InstallType::kServer;
}

// False when the copy list cannot be built. Cancelling the question for another directory goes back to the
// welcome.
bool PlanWithEnoughRoom(Installation& run) {
    // The list is built anew in each round, since its entries contain the destination, which may
    // have changed.
    while (BuildCopyList(run)) {
        if (CheckDiskSpace(run) <= 0) return true;
        const std::string shortage = ShortageText(run);
        MessageBeep(MB_ICONEXCLAMATION);
        run.log.LogLine("Insufficient free space on destination, additional bytes needed: " + shortage);
        run.api.toolkit().lists["InfoItemsText"] = {shortage};
        // The answer does not matter, as another directory is asked for in any case.
        run.Ask(kNoRoom, "FInfoTDlgProc");
        if (!AskDestination(run)) Welcome(run);
    }
    return false;
}

// A program that runs from the destination would keep its old files and load new ones beside them, so
// nothing is replaced until every such program has ended. Setup cannot end them for the user, who may have
// work open in them; it asks for them to be closed.
void WaitForRunningCopies(Installation& run) {
    std::vector<std::string> replaced;
    for (const toolkit::FileCopy& copy : run.api.toolkit().copy_list) replaced.push_back(copy.destination);
    while (true) {
        // The files stay the same, but the running programs are looked up again after each answer,
        // so continuing without closing them only brings the dialog back.
        const std::vector<toolkit::RunningProgram> running = toolkit::ProgramsRunningFrom(replaced);
        if (running.empty()) return;
        std::string names;
        for (const toolkit::RunningProgram& program : running)
            names +=
                FormatText("%s%s (process %d)", names.empty() ? "" : ", ", program.name.c_str(), program.id);
        run.log.LogLine("Programs running from the destination: " + names);
        run.api.SetSymbolValue(toolkit::kRunningSymbol, names);
        if (run.Ask(kRunning, "FInfoDlgProc") == DialogEvent::kExit) OfferToQuit(run);
    }
}

bool CopyWithBillboard(Installation& run) {
    constexpr int32_t kTicks = 100;
    run.api.ClearBillboardList();
    run.api.AddToBillboardList(toolkit::kDialogLibrary, kBillboard, "FModelessBB1DlgProc", kTicks);
    run.api.CopyFilesInCopyList();
    const WaitCursor hourglass;
    // Comes after the copying because it edits and registers files that have just been copied.
    return ConfigureInstall(run);
}

bool Install(Installation& run) {
    // The order must follow InstallType, which starts at 1: kWorkstation is 3 and takes index 2.
    constexpr const char* kTypeNames[] = {"STANDARD", "SERVER", "WORKSTATION"};
    Welcome(run);
    run.log.LogLine("Destination directory is: " + run.destination);
    run.type = ChooseInstallType(run);
    run.log.LogLine(FormatText("Attempting a %s installation", kTypeNames[static_cast<int>(run.type) - 1]));
    if (!PlanWithEnoughRoom(run)) return false;
    WaitForRunningCopies(run);
    if (!CopyWithBillboard(run)) return false;

    run.log.LogLine("Installation succeeded");
    // The log is deleted only after a success that the user confirmed. If the closing dialog is
    // cancelled, the log stays, and the installation still counts as done.
    if (run.Tell(run.type == InstallType::kServer ? kServerDone : kDone)) {
        run.log.LogLine("Setup ended on: " + DateText());
        run.log.Delete();
    }
    return true;
}

// A quit message and an exit by the user end with 0 and without the failure dialog.
int EndEarly(Installation& run, const SetupExit& exit) {
    if (exit.code == SetupExit::kQuitMessage) return 0;
    if (exit.code == SetupExit::kUserExit) {
        run.log.LogLine("Early EXIT by user");
        return 0;
    }
    if (!exit.reason.empty()) {
        run.log.LogLine(exit.reason);
        // Set before the failure dialog is shown, so that the reason is there for it.
        run.api.SetSymbolValue(toolkit::kFailureSymbol, exit.reason);
    }
    if (exit.code == SetupExit::kToolkitError) run.log.LogLine("Error while in Setup Toolkit routines");
    if (exit.code == SetupExit::kUserAborted) run.log.LogLine("User aborted via a Setup Toolkit dialog");
    run.Tell(kFailed);
    // A failure is never answered as success, so that whatever started setup can tell. Leaving the copy is
    // the user's choice, as leaving through the quit dialog is.
    return exit.code == SetupExit::kUserAborted ? 0 : 1;
}

int Run(Installation& run, const std::string& program_path) {
    try {
        InitSetup(run, program_path);
        if (Install(run)) return 0;
        // Still inside the try block, so leaving setup from this dialog also ends in EndEarly.
        run.Tell(kFailed);
        run.log.LogLine("Installation failed");
        return 1;
    } catch (const SetupExit& exit) {
        // An exception thrown by EndEarly itself is not caught here again but goes on to
        // SetupMain.
        return EndEarly(run, exit);
    }
}

}  // namespace

int SetupMain(const std::string& program_path) {
    Installation run;
    try {
        // If the toolkit does not start, the answer is 1 and Run, with its log and dialogs, is
        // never entered.
        return run.api.InitSetupToolkit(std::string(DirectoryOf(program_path))) ? Run(run, program_path) : 1;
    } catch (const SetupExit&) {
        // Ending has failed as well.
        return 1;
    }
}

}  // namespace varnholt::setup
