/*
 * Answers what callers ask about the system from one record that Settings makes on first use and
 * hands out by reference. The clocks are read only where the record fixes no time. The last error
 * is kept apart, for each thread.
 */
#include "platform/kernel/system.h"

#include <ctime>

namespace platform {
namespace {

thread_local int last_error = 0;

}  // namespace

int GetLastError() { return last_error; }

void SetLastError(int error) { last_error = error; }

SystemSettings& Settings() {
    static SystemSettings settings;
    return settings;
}

uint32_t GetVersion() { return Settings().major_version | Settings().minor_version << 8; }

uint32_t GetWinFlags() { return Settings().flags; }

HTASK GetCurrentTask() { return Settings().task; }

uint32_t GetTickCount() {
    if (const auto& fixed = Settings().tick_count) return *fixed;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    // The cast keeps the low 32 bits, so unsigned differences stay right across a wrap.
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1'000'000);
}

LocalTime GetLocalTime() {
    if (const auto& fixed = Settings().local_time) return *fixed;
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace platform
