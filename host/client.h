// The host as the libraries know it: its name, its profile and where their messages go. There is one at a
// time.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/kernel/modules.h"
#include "platform/kernel/open_file.h"
#include "platform/windowing/dialogs.h"
#include "varnholt/plugin.h"

namespace varnholt::host {

inline constexpr char kApplicationName[] = "TESSARY";
inline constexpr char kTitle[] = "Tessary";

// The library and the message that a report is of.
struct MessageOrigin {
    uint16_t family_code = 0;
    uint16_t string_id = 0;
    uint16_t plugin_id = 0;
};

class Client {
  public:
    // Without a window, messages go to standard error, dialogs are answered, a question is answered by what
    // loses least (mostly no), and the libraries get a copy of the user's profile that they read and cannot
    // change, so that the saved options stay as they are.
    Client(HWND window, std::string options, std::optional<std::string> sheet);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client();

    HWND window() const { return window_; }
    const std::string& profile() const { return profile_; }
    const std::string& options() const { return options_; }
    ClientInitBlock InitBlock(uint16_t interface_version) const;

    // Whether the running command has had a message that says why it fails.
    bool has_explained() const { return explained_; }

    // How many failures output processors have reported in the running command. A processor keeps the old
    // file of an export of which a call has failed, and says so when the export ends.
    int output_failures() const { return output_failures_; }

    // Finds one of the package's libraries. Throws HostError.
    static std::string Locate(std::string_view library);

    // Throws HostError if the sheet that was asked for was not among those offered.
    void CheckSheet() const;

    // Runs a command and tells the user why it failed, unless a library has. Answers whether it succeeded:
    // without a window, never after a library has reported a failure.
    bool Attempt(const std::function<void()>& command);

  private:
    // The last failure that an output processor has reported, until it is shown.
    struct HeldMessage {
        uint16_t string_id;
        std::string text;
    };

    static uint16_t OnMessage(const MessageRecord* record);
    uint16_t Tell(uint16_t flags, std::string_view text, MessageOrigin origin = {});
    void Print(std::string_view text);
    void PrintHeld();
    int AnswerUnattended(const Prompt& prompt);

    HWND window_;
    std::string options_;
    std::optional<std::string> sheet_;
    std::optional<std::string> other_sheets_;
    std::optional<TemporaryFile> profile_copy_;
    std::string profile_;
    std::set<std::string> told_;
    bool explained_ = false;
    bool has_failed_ = false;  // A failure has been reported.
    int output_failures_ = 0;
    std::optional<HeldMessage> held_;
};

// Loads a library and checks its version through a VersionRequest. Throws HostError.
Library LoadVersioned(const char* name, const char* info_export, uint16_t version);

}  // namespace varnholt::host
