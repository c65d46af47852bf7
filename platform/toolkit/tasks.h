// Starts other programs, with a list of arguments and never through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::toolkit {

struct StartedTask {
    int id = 0;
    int error = 0;  // The system's code, when the program did not start.
};

// The first argument is the program's path.
StartedTask WinExec(std::vector<std::string> arguments);

// Sleeps until the task ends, waking up for `meanwhile` now and then. Answers whether it succeeded.
bool WaitForTask(const StartedTask& task, const std::function<void()>& meanwhile);

}  // namespace platform::toolkit
