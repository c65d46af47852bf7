// The host of every test and benchmark. While it lives there is a fresh home directory and a copy of the
// package's INI file, messages are collected, and dialogs are answered without a person.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/windowing/dialogs.h"
#include "runtime/plugin_binding.h"

namespace varnholt::test {

// The path of a file of the built package, of a library that only the tests use, and of a file of the source
// tree.
std::string PackageFile(std::string_view name);
std::string FixtureFile(std::string_view name);
std::string SourceFile(std::string_view path);

// Empty when the file cannot be read.
std::string ReadFile(std::string_view path);

// The second call of a report.
struct ReportedMessage {
    uint16_t flags;  // Without MSG_DETAILS.
    uint16_t id;
    uint16_t plugin_id;
    uint16_t family_code;
    HINSTANCE library;
    std::string module_name;
    std::string source_module;
    uint16_t source_line;
    std::string text;
    std::string help_file;
};

class TestHost {
  public:
    TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost();

    // A path in the test's own directory, which is removed afterwards. WriteFile answers it.
    std::string Path(std::string_view name) const;
    std::string WriteFile(std::string_view name, std::string_view bytes) const;

    // The names in that directory, sorted. The home directory and the profile are not in it.
    std::vector<std::string> Files() const;

    const std::string& profile() const { return profile_; }
    void SetProfile(std::string_view section, std::string_view key,
                    std::optional<std::string_view> value) const;
    std::string GetProfile(std::string_view section, std::string_view key) const;

    // A visible top-level window, made on first need. From then on it is the owner in Client().
    HWND Owner();

    ClientInitBlock Client(uint16_t interface_version) const;
    static uint16_t Callback(const MessageRecord* record);

    // The ids of the messages so far, which are then forgotten.
    std::vector<uint16_t> TakeMessageIds();

    // What is done with the dialog of that template name, as by a DialogHook. Without this a modal dialog is
    // cancelled and a modeless one left alone.
    void OnDialog(std::string name, DialogHook handler) { handlers_[std::move(name)] = std::move(handler); }

    // The prompts of one kind so far: the names of dialogs and help files, the texts of message boxes.
    std::vector<std::string> Shown(Prompt::Kind kind) const;

    std::vector<ReportedMessage> messages;  // Without the version notices.
    std::vector<ReportedMessage> version_notices;
    std::vector<Prompt> prompts;
    uint16_t message_answer = MSGR_CONTINUE;
    int message_box_answer = IDOK;

  private:
    int Answer(const Prompt& prompt);

    std::string root_;
    std::string profile_;
    std::map<std::string, DialogHook> handlers_;
    OwnedWindow owner_;
};

// A loaded plug-in with one instance of it. Throws when there is none to be had.
template <typename Table, typename Info = PluginInfoBlock>
struct LoadedPlugin {
    LoadedPlugin(const TestHost& host, const std::string& path, const char* info_export, uint16_t version) {
        if (library.Bind(path, info_export, version) == BindResult::kBound) {
            instance = CreateInstance(library.table(), host.Client(version));
        }
        if (!instance) throw std::runtime_error("Cannot bind " + path);
    }

    const Table* operator->() const { return &library.table(); }

    PluginLibrary<Table, Info> library;
    PluginInstance instance;
};

}  // namespace varnholt::test
