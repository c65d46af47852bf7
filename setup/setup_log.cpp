#include "setup/setup_log.h"

#include "platform/kernel/files.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/system.h"
#include "platform/toolkit/detection.h"
#include "runtime/format_text.h"

namespace varnholt::setup {
namespace {

enum : uint32_t {
    WF_CPU286 = 0x2,
    WF_CPU386 = 0x4,
    WF_CPU486 = 0x8,
    WF_STANDARD = 0x10,
    WF_ENHANCED = 0x20,
    WF_80x87 = 0x400,
    WF_PAGING = 0x800
};

// The value of any other variable may be a secret.
constexpr std::string_view kHarmlessVariables[] = {
    "PATH", "LANG", "LC_ALL", "TEMP", "TMP", "TMPDIR", "HOME", "SHELL", "TERM", "DISPLAY", "VARNHOLT_HOME"};

std::string TimeText() {
    const LocalTime now = GetLocalTime();
    return FormatText("%02d:%02d:%02d", now.hour, now.minute, now.second);
}

std::string Section(std::string_view title, std::string_view body) {
    return FormatText("-------------------- %s --------------------\r\n%s\r\n\r\n", title, body);
}

// There is no DOS underneath, so its version is 0.
std::string SummaryInfo() {
    const uint32_t flags = GetWinFlags();
    const char* processor = flags & WF_CPU286   ? "286"
                            : flags & WF_CPU386 ? "386"
                            : flags & WF_CPU486 ? "486"
                                                : "Unknown";
    return FormatText("  Date and Time: %s   %s\r\n", DateText(), TimeText()) +
           FormatText("    DOS Version: %d.%02d\r\n", 0, 0) +
           FormatText("Windows Version: %d.%02d\r\n", GetVersion() & 0xFF, GetVersion() >> 8 & 0xFF) +
           FormatText("  Windows Flags: %08lx\r\n", flags) +
           FormatText("      Processor: %s\r\n", processor) +
           FormatText("    Coprocessor: %s\r\n", flags & WF_80x87 ? "Present" : "Not Present") +
           FormatText("   Windows Mode: %s\r\n", flags & WF_ENHANCED   ? "Enhanced"
                                                 : flags & WF_STANDARD ? "Standard"
                                                                       : "Unknown") +
           FormatText("         Paging: %s\r\n", flags & WF_PAGING ? "Enabled" : "Not Enabled");
}

std::string EnvironmentSettings() {
    std::string text;
    for (const std::string& variable : toolkit::GetEnvironment()) {
        const std::string name = variable.substr(0, variable.find('='));
        text += (std::ranges::count(kHarmlessVariables, name) != 0 ? variable : name) + "\r\n";
    }
    return text;
}

std::string ConfigSummary() {
    std::string text =
        Section("Summary Info", SummaryInfo()) + Section("Environment Settings", EnvironmentSettings());
    const std::string files[] = {"C:\\CONFIG.SYS", "C:\\AUTOEXEC.BAT", GetWindowsDir() + "WIN.INI",
                                 GetWindowsDir() + "SYSTEM.INI"};
    for (const std::string& path : files) {
        const auto contents = FileContents::Read(path);
        text += Section(
            path, contents ? std::string(contents->bytes()) : FormatText("Can't find/open %s\r\n", path));
    }
    return text + Section("End of Configuration Info", "");
}

}  // namespace

std::string DateText() {
    const LocalTime now = GetLocalTime();
    return FormatText("%02d/%02d/%02d", now.month, now.day, now.year % 100);
}

void SetupLog::Create() {
    path_ = GetWindowsDir() + "VLSETUP.LOG";
    Append(ConfigSummary(), false);
}

void SetupLog::LogLine(const std::string& text) {
    if (!path_.empty()) Append(TimeText() + ' ' + text, true);
}

// A log that has failed is given up, so that the failure can be handled without it.
void SetupLog::Append(const std::string& text, bool to_existing) {
    ScopeExit give_up([this] { path_.clear(); });
    api_.OpenLogFile(path_, to_existing);
    if (to_existing) {
        api_.WriteToLogFile(text);
    } else {
        // The summary may be lost: it is too long for an error box, and the next line will fail as well.
        api_.toolkit().WriteToLogFile(text);
    }
    api_.CloseLogFile();
    give_up.Dismiss();
}

void SetupLog::Delete() { DeleteFile(std::exchange(path_, {})); }

}  // namespace varnholt::setup
