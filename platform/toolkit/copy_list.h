// The files that a setup program is going to copy.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::toolkit {

struct FileCopy {
    std::string source;
    std::string destination;
};

using CopyList = std::vector<FileCopy>;
using BytesByDrive = std::map<char, int64_t>;

// A file that could not be read or written, and why.
struct FileFailure {
    std::string path;
    std::string cause;
};

// Replaces the destination whole, and a link there by the file. It gets the source's mode, and is writable
// for its owner. Nothing when it is done.
std::optional<FileFailure> CopyOneFile(const FileCopy& copy);

// Why a file that was to be copied cannot be read.
FileFailure UnreadableSource(const std::string& path);

struct CopyListCost {
    BytesByDrive costs;  // What each drive needs at the peak of the copy, the extra bytes included.
    BytesByDrive needs;  // What each lacks of that.
};

// Each file is written whole beside the one it replaces, so a drive needs the file's full size while the old
// one is still there, on top of what the files before it have grown.
CopyListCost GetCopyListCost(const CopyList& list, const BytesByDrive& extra);

}  // namespace platform::toolkit
