// Paths as the libraries see them: `/` and `\` both separate, drive C: is the package's home and drive Z: is
// the root. Every file operation of the platform layer takes such a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file that a path names here. A name that does not exist as spelled is looked up without regard to case;
// one that does not exist at all keeps its spelling.
std::string NativePath(std::string_view path);

// The native path, made absolute and freed of `.` and `..`.
std::string FullPath(std::string_view path);

// $VARNHOLT_HOME, else "varnholt" under the XDG data directory.
std::string GetHomeDirectory();
std::string GetWindowsDirectory();
std::string GetSystemDirectory();

// $TMPDIR where it names a directory, else /tmp, as the C library's temporary files have it.
std::string GetTemporaryDirectory();

// Looks for a file in the Windows and system directories, beside the program and along PATH, but never in the
// current directory.
std::optional<std::string> SearchPath(std::string_view name);

constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// Whether the path starts with a separator or a drive, and so does not depend on the current directory.
bool IsAbsolutePath(std::string_view path);

// What follows the last separator or the drive.
std::string_view FileNameOf(std::string_view path);

// What precedes the file name, with its last separator.
std::string_view DirectoryOf(std::string_view path);

// What follows the last dot of the file name, unless that dot is its first character.
std::string_view ExtensionOf(std::string_view path);

// The path without its extension and that extension's dot.
std::string_view WithoutExtension(std::string_view path);

std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace platform
