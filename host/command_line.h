// What the host is asked to do.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnholt::host {

enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitBadUsage = 2 };

struct CommandLine {
    enum Command { kWindow, kConvert, kRecords, kText, kHelp };

    Command command = kWindow;
    std::vector<std::string> operands;
    std::string options;
    std::optional<std::string> sheet;
};

extern const char kUsage[];

// Throws UsageError.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace varnholt::host
