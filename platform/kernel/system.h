// What the libraries ask about the system they run on. A test can set each of the answers.
#pragma once

#include <optional>

#include "platform/kernel/types.h"

namespace platform {

inline constexpr uint32_t WF_PMODE = 0x0001;

// The major version in the low byte and the minor version in the next: 3.10 is 0x0A03.
uint32_t GetVersion();
uint32_t GetWinFlags();
HTASK GetCurrentTask();

// Milliseconds since some moment, wrapping at 32 bits. It costs no system call and moves in steps of a few
// milliseconds.
uint32_t GetTickCount();

struct LocalTime {
    int year;
    int month;  // 1 to 12
    int day;
    int hour;
    int minute;
    int second;
};

LocalTime GetLocalTime();

// The system's error number of the last file that could not be written on this thread, for a caller that
// learns only that a device or a library has failed: ENOSPC, EFBIG, EACCES... Nothing resets it but
// SetLastError.
int GetLastError();
void SetLastError(int error);

struct SystemSettings {
    uint8_t major_version = 3;
    uint8_t minor_version = 10;
    uint32_t flags = WF_PMODE;
    HTASK task = HTASK{1};
    std::optional<uint32_t> tick_count;  // The clocks run unless they are set.
    std::optional<LocalTime> local_time;
};

SystemSettings& Settings();

}  // namespace platform
