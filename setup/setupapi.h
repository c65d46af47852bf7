// The toolkit behind checked wrappers. A wrapper that returns has succeeded; otherwise it has shown an error
// box and called SetupErrorExit.
#pragma once

#include "platform/toolkit/program_manager.h"
#include "platform/toolkit/toolkit.h"
#include "varnholt/base.h"

namespace varnholt::setup {

// Unwinds to the end of the run.
struct SetupExit {
    // A quit message ends the run at once, and leaves no more trace than the log.
    enum Code { kUserExit = 0, kQuitMessage, kToolkitError = 1024, kUserAborted, kLogError };

    Code code;
    std::string reason;
};

[[noreturn]] void SetupErrorExit(SetupExit::Code code, std::string reason = {});

enum class DialogEvent { kContinue, kCancel, kExit };

class SetupApi {
  public:
    using Text = const std::string&;

    // False, after the error box, when the toolkit does not start.
    bool InitSetupToolkit(Text source_directory);

    // For the operations that have nothing to check.
    toolkit::Toolkit& toolkit() { return toolkit_; }

    void ReadInfFile(Text path);
    // One of the dialogs of a dialog library, with the procedure that runs it and the dialog that its Help
    // button shows, if any.
    DialogEvent UIStartDlg(Text library, int id, Text procedure, int help_id = 0);
    std::string GetSymbolValue(Text name);
    void SetSymbolValue(Text name, Text value);
    // Items are counted from 1.
    std::string GetListItem(Text list, size_t index);
    void AddListItem(Text list, Text item);
    void ReplaceListItem(Text list, size_t index, Text item);

    std::string GetSectionKeyFilename(Text section, Text key);
    std::string GetSectionKeyVersion(Text section, Text key);
    void AddSectionFilesToCopyList(Text section, Text source, Text destination);
    void AddSectionKeyFileToCopyList(Text section, Text key, Text source, Text destination);
    // The bytes that the copy lacks on all drives together. See Toolkit::GetCopyListCost.
    int64_t GetCopyListCost(Text extra_list, Text cost_list, Text need_list);
    void AddToBillboardList(Text library, int id, Text procedure, int32_t ticks);
    void ClearBillboardList();
    void CopyFilesInCopyList();

    void CopyFile(Text source, Text destination);
    void RemoveFile(Text path);
    bool IsFileWritable(Text path);
    void CreateIniKeyValue(Text file, Text section, Text key, Text value);
    void CreateProgmanGroup(Text group);
    void CreateProgmanItem(Text group, const toolkit::ProgmanItem& item);

    void OpenLogFile(Text path, bool append);
    void WriteToLogFile(Text text);
    void CloseLogFile();

  private:
    // Ends the run when one of them is a quit message.
    void ProcessPendingMessages();
    bool IsListIndex(Text list, size_t index) { return index >= 1 && index <= toolkit_.lists[list].size(); }
    std::string GetSectionKeyField(const char* operation, Text section, Text key, toolkit::InfField field);

    toolkit::Toolkit toolkit_;
};

// Each ends with a separator.
std::string GetWindowsDir();
std::string GetWindowsSysDir();

bool IsWindowsShared();

}  // namespace varnholt::setup
