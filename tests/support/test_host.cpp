/*
 * Gives each test a world of its own: a temporary home directory, a profile copied from the
 * package, and hooks that catch messages and dialogs. The constructor points the environment and
 * the dialog hook at this host, and the destructor undoes the hooks and settings and removes the
 * directory. Messages arrive in the static Callback, which finds the host through current_host;
 * dialogs arrive in Answer, which logs them and asks the handler set for their name.
 */
#include "tests/support/test_host.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "platform/kernel/text.h"

namespace varnholt::test {
namespace {

namespace fs = std::filesystem;

// Set by the constructor and cleared by the destructor, so only one host may live at a time.
TestHost* current_host = nullptr;

std::string MakeTemporaryDirectory() {
    std::string path = fs::temp_directory_path() / "varnholt-test-XXXXXX";
    // mkdtemp writes the unique name over the six X in place, so path then holds the real
    // directory.
    if (!mkdtemp(path.data())) throw std::runtime_error("Cannot make " + path);
    return path;
}

}  // namespace

std::string PackageFile(std::string_view name) { return JoinPath(BUILD_DIR "/package", name); }

std::string FixtureFile(std::string_view name) { return JoinPath(BUILD_DIR "/fixtures", name); }

std::string SourceFile(std::string_view path) { return JoinPath(SOURCE_DIR, path); }

std::string ReadFile(std::string_view path) {
    const auto contents = FileContents::Read(path);
    return std::string(contents ? contents->bytes() : "");
}

// root_ is declared before profile_ and so is made first; the path of the profile is built from
// it.
TestHost::TestHost() : root_(MakeTemporaryDirectory()), profile_(root_ + "/TESSARY.INI") {
    current_host = this;
    fs::create_directories(root_ + "/files");
    fs::create_directories(root_ + "/varnholt/WINDOWS");
    setenv("HOME", root_.c_str(), 1);
    setenv("VARNHOLT_HOME", (root_ + "/varnholt").c_str(), 1);
    // If set, these would take the place of the directories under HOME and lead out of the
    // temporary one.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) unsetenv(name);
    // The stream is a temporary and closes at the end of the statement, so the copy is complete
    // before anything reads it.
    std::ofstream(profile_) << ReadFile(SourceFile("package/TESSARY.INI"));
    SetDialogHook([this](const Prompt& prompt) { return Answer(prompt); });
}

TestHost::~TestHost() {
    // The window goes first, while the hook and current_host still serve whatever its destruction
    // sets off.
    owner_ = {};
    SetDialogHook({});
    Settings() = {};
    allocation_fault.Disarm();
    write_fault.Disarm();
    current_host = nullptr;
    std::error_code error;
    // With an error code a failed removal is ignored; a destructor must not throw.
    fs::remove_all(root_, error);
}

std::string TestHost::Path(std::string_view name) const { return JoinPath(root_ + "/files", name); }

std::string TestHost::WriteFile(std::string_view name, std::string_view bytes) const {
    const fs::path path = Path(name);
    // The name may lead into subdirectories, which are made on the way. Files() lists only the top
    // level, so it shows such a directory and not what is in it.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::string> TestHost::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Path(""))) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

void TestHost::SetProfile(std::string_view section, std::string_view key,
                          std::optional<std::string_view> value) const {
    if (!WritePrivateProfileString(section, key, value, profile_))
        throw std::runtime_error("Cannot write " + profile_);
}

std::string TestHost::GetProfile(std::string_view section, std::string_view key) const {
    return GetPrivateProfileString(section, key, "", profile_);
}

HWND TestHost::Owner() {
    if (!owner_) {
        RegisterClass({GetProgramModule(), "TestOwner", DefWindowProc});
        owner_ = OwnedWindow(
            CreateWindow({GetProgramModule(), "TestOwner", "Owner", WS_VISIBLE, RECT(40, 40, 760, 600)}));
    }
    return owner_.get();
}

ClientInitBlock TestHost::Client(uint16_t interface_version) const {
    // The block points into profile_, so it must not outlive the host. The owner is null until
    // Owner() has been called.
    return {interface_version, GetProgramModule(), "TESSARY", profile_.c_str(), Callback, owner_.get()};
}

uint16_t TestHost::Callback(const MessageRecord* record) {
    if (!current_host) return MSGR_CONTINUE;
    // A report comes in two calls. The first lacks MSG_DETAILS and is answered with a request for
    // them; only the second is recorded, so one report makes one entry.
    if (!(record->flags & MSG_DETAILS)) return MSGR_DETAILS;
    const bool is_version = TextOrEmpty(record->text).starts_with("Version: ");
    (is_version ? current_host->version_notices : current_host->messages)
        .push_back({static_cast<uint16_t>(record->flags & ~MSG_DETAILS), record->string_id, record->plugin_id,
                    record->family_code, record->library, record->module_name, record->source_module,
                    record->source_line, record->text, std::string(TextOrEmpty(record->help_file))});
    return current_host->message_answer;
}

std::vector<uint16_t> TestHost::TakeMessageIds() {
    std::vector<uint16_t> ids;
    // The exchange empties the list before the loop, so a later call sees only newer messages.
    // Version notices stay where they are.
    for (const ReportedMessage& message : std::exchange(messages, {})) ids.push_back(message.id);
    return ids;
}

std::vector<std::string> TestHost::Shown(Prompt::Kind kind) const {
    std::vector<std::string> shown;
    for (const Prompt& prompt : prompts) {
        if (prompt.kind == kind) shown.push_back(kind == Prompt::kMessageBox ? prompt.text : prompt.name);
    }
    return shown;
}

int TestHost::Answer(const Prompt& prompt) {
    // A dialog that stays open asks again with a higher attempt, and only the first is logged.
    // Handlers still see every attempt, but message boxes never reach them.
    if (prompt.attempt == 0) prompts.push_back(prompt);
    if (prompt.kind == Prompt::kMessageBox) return message_box_answer;
    if (const auto handler = handlers_.find(prompt.name); handler != handlers_.end())
        return handler->second(prompt);
    return prompt.kind == Prompt::kModelessDialog ? 0 : IDCANCEL;
}

}  // namespace varnholt::test
