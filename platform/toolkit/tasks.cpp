/*
 * Spawns a program with the caller's environment and polls for its end.
 */
#include "platform/toolkit/tasks.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform::toolkit {

StartedTask WinExec(std::vector<std::string> arguments) {
    // The additional element stays null and ends the list. The pointers lead into arguments, which
    // lives until the spawn returns.
    std::vector<char*> words(arguments.size() + 1);
    for (size_t i = 0; i < arguments.size(); ++i) words[i] = arguments[i].data();
    StartedTask task;
    task.error = posix_spawn(&task.id, words[0], nullptr, nullptr, words.data(), environ);
    return task;
}

bool WaitForTask(const StartedTask& task, const std::function<void()>& meanwhile) {
    constexpr std::chrono::milliseconds kNap{20};
    int status = 0;
    pid_t ended = 0;
    // 0 means that the task still runs.
    while ((ended = waitpid(task.id, &status, WNOHANG)) == 0) {
        meanwhile();
        std::this_thread::sleep_for(kNap);
    }
    // False too when waiting failed or a signal ended the task.
    return ended == task.id && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform::toolkit
