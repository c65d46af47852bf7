#include "setup/setupapi.h"

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/detection.h"
#include "platform/windowing/message_loop.h"

namespace varnholt::setup {
namespace {

using toolkit::IsValidPath;

constexpr size_t kLongestGroupName = 24;

bool IsValidSection(std::string_view name) {
    return !name.empty() && name.find(']') == std::string_view::npos;
}

bool IsValidGroup(std::string_view name) { return !name.empty() && name.size() <= kLongestGroupName; }

// One call of the toolkit, as its error box names it.
class Call {
  public:
    Call(const char* operation, std::vector<std::string> arguments)
        : operation_(operation), arguments_(std::move(arguments)) {}

    // One test for each argument, in their order.
    const Call& Arguments(std::initializer_list<bool> are_valid) const {
        const auto* bad = std::ranges::find(are_valid, false);
        if (bad != are_valid.end())
            SetupErrorExit(SetupExit::kToolkitError,
                           ShowError("Bad Arg " + std::to_string(bad - are_valid.begin() + 1)));
        return *this;
    }

    void Result(bool succeeded, SetupExit::Code code = SetupExit::kToolkitError) const {
        if (!succeeded) SetupErrorExit(code, ShowError("Failed"));
    }

    // A failure that the system can name is shown with its cause.
    void Result(const std::optional<std::string>& cause) const {
        if (cause) SetupErrorExit(SetupExit::kToolkitError, ShowError("Failed", *cause));
    }

    std::string ShowError(const std::string& start, const std::string& cause = {}) const {
        std::string text = start + ": " + operation_;
        for (size_t i = 0; i < arguments_.size(); ++i) text += (i == 0 ? " (" : ", ") + arguments_[i];
        if (!arguments_.empty()) text += ')';
        if (!cause.empty()) text += ": " + cause;
        MessageBox({}, text, "MS-Setup Toolkit API Error", MB_TASKMODAL | MB_ICONSTOP);
        return text;
    }

  private:
    const char* operation_;
    std::vector<std::string> arguments_;
};

}  // namespace

void SetupErrorExit(SetupExit::Code code, std::string reason) { throw SetupExit{code, std::move(reason)}; }

bool SetupApi::InitSetupToolkit(Text source_directory) {
    const char* problem = toolkit_.frame()                             ? "Already Initialized"
                          : toolkit_.InitializeFrame(source_directory) ? nullptr
                                                                       : "Failed";
    if (problem) Call("InitFrame", {source_directory}).ShowError(problem);
    return !problem;
}

void SetupApi::ReadInfFile(Text path) {
    Call("ReadInfFile", {path}).Arguments({IsValidPath(path)}).Result(toolkit_.OpenInf(path));
}

DialogEvent SetupApi::UIStartDlg(Text library, int id, Text procedure, int help_id) {
    // The number of the dialog is the toolkit's to check.
    Call("UIStartDlg", {library, std::to_string(id), procedure, std::to_string(help_id)})
        .Arguments({!library.empty(), true, !procedure.empty()})
        .Result(toolkit_.DoDialog(library, id, procedure, help_id));
    ProcessPendingMessages();
    const std::string event = GetSymbolValue("DLGEVENT");
    return event == "CONTINUE" ? DialogEvent::kContinue
           : event == "EXIT"   ? DialogEvent::kExit
                               : DialogEvent::kCancel;
}

std::string SetupApi::GetSymbolValue(Text name) {
    Call("GetSymbolValue", {name}).Arguments({!name.empty()});
    return toolkit_.symbols[name];
}

void SetupApi::SetSymbolValue(Text name, Text value) {
    Call("SetSymbolValue", {name, value}).Arguments({!name.empty()});
    toolkit_.symbols[name] = value;
}

void SetupApi::ProcessPendingMessages() {
    DispatchWaitingMessages();
    if (TakeQuitMessage()) throw SetupExit{SetupExit::kQuitMessage};
}

std::string SetupApi::GetListItem(Text list, size_t index) {
    Call("GetListItem", {list, std::to_string(index)}).Arguments({!list.empty(), IsListIndex(list, index)});
    return toolkit_.lists[list][index - 1];
}

void SetupApi::ReplaceListItem(Text list, size_t index, Text item) {
    Call("ReplaceListItem", {list, std::to_string(index), item})
        .Arguments({!list.empty(), IsListIndex(list, index)});
    toolkit_.lists[list][index - 1] = item;
}

void SetupApi::AddListItem(Text list, Text item) {
    Call("AddListItem", {list, item}).Arguments({!list.empty()});
    toolkit_.lists[list].push_back(item);
}

std::string SetupApi::GetSectionKeyField(const char* operation, Text section, Text key,
                                         toolkit::InfField field) {
    const toolkit::InfLine* line = toolkit_.inf().Line(section, key);
    Call(operation, {section, key})
        .Arguments({IsValidSection(section), !key.empty()})
        .Result(line != nullptr);
    return line->Field(field);
}

std::string SetupApi::GetSectionKeyFilename(Text section, Text key) {
    return GetSectionKeyField("GetSectionKeyFilename", section, key, toolkit::kFileNameField);
}

std::string SetupApi::GetSectionKeyVersion(Text section, Text key) {
    return GetSectionKeyField("GetSectionKeyVersion", section, key, toolkit::kVersionField);
}

void SetupApi::AddSectionFilesToCopyList(Text section, Text source, Text destination) {
    Call("AddSectionFilesToCopyList", {section, source, destination})
        .Arguments({IsValidSection(section), IsValidPath(source), IsValidPath(destination)})
        .Result(toolkit_.AddSectionFilesToCopyList(section, source, destination));
}

void SetupApi::AddSectionKeyFileToCopyList(Text section, Text key, Text source, Text destination) {
    Call("AddSectionKeyFileToCopyList", {section, key, source, destination})
        .Arguments({IsValidSection(section), !key.empty(), IsValidPath(source), IsValidPath(destination)})
        .Result(toolkit_.AddSectionKeyFileToCopyList(section, key, source, destination));
}

int64_t SetupApi::GetCopyListCost(Text extra_list, Text cost_list, Text need_list) {
    const int64_t lacking = toolkit_.GetCopyListCost(extra_list, cost_list, need_list);
    Call("GetCopyListCost", {extra_list, cost_list, need_list}).Result(lacking >= 0);
    return lacking;
}

void SetupApi::AddToBillboardList(Text library, int id, Text procedure, int32_t ticks) {
    Call("AddToBillboardList", {library, std::to_string(id), procedure, std::to_string(ticks)})
        .Arguments({!library.empty(), id != 0, !procedure.empty(), ticks > 0})
        .Result(toolkit_.AddToBillboardList(library, id, procedure, ticks));
}

void SetupApi::ClearBillboardList() { toolkit_.ClearBillboardList(); }

void SetupApi::CopyFilesInCopyList() {
    using enum toolkit::Toolkit::CopyResult;
    const auto result = toolkit_.CopyFilesInCopyList();
    if (result == kUserQuit) SetupErrorExit(SetupExit::kUserAborted);
    if (result == kDone) return;
    Call("CopyFilesInCopyList", {toolkit_.failure().path}).Result(toolkit_.failure().cause);
}

void SetupApi::CopyFile(Text source, Text destination) {
    const Call call("CopyFile", {source, destination});
    call.Arguments({IsValidPath(source), IsValidPath(destination)});
    if (const auto failure = toolkit::CopyOneFile({source, destination}))
        call.Result(failure->path + ": " + failure->cause);
}

void SetupApi::RemoveFile(Text path) {
    Call("RemoveFile", {path}).Arguments({IsValidPath(path)}).Result(DeleteFile(path));
}

bool SetupApi::IsFileWritable(Text path) {
    Call("IsFileWritable", {path}).Arguments({IsValidPath(path)});
    return toolkit::IsFileWritable(path);
}

void SetupApi::CreateIniKeyValue(Text file, Text section, Text key, Text value) {
    Call("CreateIniKeyValue", {file, section, key, value})
        .Arguments({IsValidPath(file) || EqualsIgnoreCase(file, kWinIni), IsValidSection(section)})
        .Result(WritePrivateProfileString(section, key, value, file));
}

void SetupApi::CreateProgmanGroup(Text group) {
    Call("CreateProgmanGroup", {group})
        .Arguments({IsValidGroup(group)})
        .Result(toolkit::CreateProgmanGroup(group));
}

void SetupApi::CreateProgmanItem(Text group, const toolkit::ProgmanItem& item) {
    Call("CreateProgmanItem", {group, item.description, item.program})
        .Arguments({IsValidGroup(group)})
        .Result(toolkit::CreateProgmanItem(group, item));
}

void SetupApi::OpenLogFile(Text path, bool append) {
    Call("OpenLogFile", {path})
        .Arguments({IsValidPath(path)})
        .Result(toolkit_.OpenLogFile(path, append), SetupExit::kLogError);
}

void SetupApi::WriteToLogFile(Text text) {
    Call("WriteToLogFile", {text}).Result(toolkit_.WriteToLogFile(text + "\r\n"));
}

void SetupApi::CloseLogFile() {
    Call("CloseLogFile", {}).Result(toolkit_.CloseLogFile(), SetupExit::kLogError);
}

std::string GetWindowsDir() { return JoinPath(GetWindowsDirectory(), ""); }

std::string GetWindowsSysDir() { return JoinPath(GetSystemDirectory(), ""); }

bool IsWindowsShared() { return !ToUpper(GetWindowsSysDir()).starts_with(ToUpper(GetWindowsDir())); }

}  // namespace varnholt::setup
