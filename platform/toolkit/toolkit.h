// What a setup program runs on: a frame window, symbols and lists, the INF file, the copy list and a log.
#pragma once

#include <fstream>
#include <map>

#include "platform/toolkit/copy_list.h"
#include "platform/toolkit/inf_file.h"
#include "platform/windowing/dialogs.h"

namespace platform::toolkit {

// Where the toolkit's dialogs are.
inline constexpr char kDialogLibrary[] = "MSCUISTF.DLL";

// What made setup fail, which its failure dialog shows, and the programs that run from the destination.
inline constexpr char kFailureSymbol[] = "FailureText";
inline constexpr char kRunningSymbol[] = "RunningText";

class Toolkit {
  public:
    enum class CopyResult { kDone, kUserQuit, kFailed };

    // Shows the frame, makes the Windows directories, and sets the symbols STF_SRCDIR and STF_CWDDIR.
    bool InitializeFrame(std::string_view source_directory);
    HWND frame() const { return frame_.get(); }

    // What the frame shows behind the dialogs.
    void SetAbout(std::string_view title, std::string_view notice);

    // Reads the file or, as on a server, its copy whose name ends in an underscore.
    bool OpenInf(std::string_view path);
    const InfFile& inf() const { return inf_; }

    static bool IsOptionalAndAbsent(const InfLine& line, std::string_view source);

    // Both pass over an optional file that is absent, and fail for a section or key that the INF file lacks.
    bool AddSectionFilesToCopyList(std::string_view section, std::string_view source,
                                   std::string_view destination);
    bool AddSectionKeyFileToCopyList(std::string_view section, std::string_view key, std::string_view source,
                                     std::string_view destination);

    // Reads the extra bytes of each drive from a list of 26 numbers, one for each drive letter, and makes the
    // other two lists the bytes that each drive needs at the peak of the copy and what it lacks of them.
    // Answers what all lack together, or -1 when the first list is not such a list.
    int64_t GetCopyListCost(std::string_view extra_list, std::string_view cost_list,
                            std::string_view need_list);

    // A billboard is one of the toolkit's dialogs. Setup has one, which is shown for the whole copy.
    struct Billboard {
        int id;
        int32_t ticks;
    };
    // False for a dialog or a procedure that the toolkit does not have.
    bool AddToBillboardList(std::string_view library, int id, std::string_view procedure, int32_t ticks);
    void ClearBillboardList() { billboards_.clear(); }

    // Shows the first billboard and a gauge meanwhile. After a failure, failure() is the file and why.
    CopyResult CopyFilesInCopyList();
    const FileFailure& failure() const { return failure_; }

    // Runs one of the dialogs and sets DLGEVENT to CONTINUE, CANCEL or EXIT. False for a dialog or a
    // procedure that the toolkit does not have.
    bool DoDialog(std::string_view library, int id, std::string_view procedure, int help_id);

    // Only its owner can read the log.
    bool OpenLogFile(std::string_view path, bool append);
    bool WriteToLogFile(std::string_view text);
    bool CloseLogFile();

    std::map<std::string, std::string> symbols;
    std::map<std::string, std::vector<std::string>> lists;
    CopyList copy_list;

  private:
    void AddToCopyList(const InfLine& line, std::string_view source, std::string_view destination);

    OwnedWindow frame_;
    InfFile inf_;
    std::vector<Billboard> billboards_;
    FileFailure failure_;
    std::ofstream log_;
};

}  // namespace platform::toolkit
