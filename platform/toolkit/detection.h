// What a setup program asks about paths, drives and files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::toolkit {

// A test can set what is otherwise found out.
struct DriveSettings {
    std::optional<bool> is_remote;
    std::optional<uint64_t> free_bytes;
};
DriveSettings& Drives();

// A full path without control characters or wildcards.
bool IsValidPath(std::string_view path);

// C for a path in the package's home, else Z.
char DriveOf(std::string_view path);

// These two ask about the file system that holds the path, or will hold it.
bool IsRemoteDrive(std::string_view path);
uint64_t FreeBytes(std::string_view path);

// The system's words for an error number met at the path; for a device that has room for more bytes but not
// for another file, they say so.
std::string FailureCause(int error, std::string_view path);

// Whether the file could be created or replaced.
bool IsFileWritable(std::string_view path);

// One level only.
bool CreateDirectory(std::string_view path);

// A file's version resource is a number of terminated texts anywhere in it, each "@(#)Name=value". Empty when
// the file has none of that name.
std::string QueryVersionValue(std::string_view path, std::string_view name);

// Of a version such as 2.1.0.5, counted from 1; 0 when there is no such field.
uint32_t GetVersionNthField(std::string_view version, size_t field);

// Each variable as NAME=value.
std::vector<std::string> GetEnvironment();

}  // namespace platform::toolkit
