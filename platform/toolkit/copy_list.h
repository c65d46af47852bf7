// The files that a setup program is going to copy.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::toolkit {

struct FileCopy {
    std::string source;
    std::string destination;
};

using CopyList = std::vector<FileCopy>;
using BytesByDrive = std::map<char, int64_t>;

// Replaces the destination whole. It gets the source's mode, and is writable for its owner.
bool CopyOneFile(const FileCopy& copy);

// What each drive lacks for the files and the extra bytes; only the drives that lack something.
BytesByDrive GetCopyListCost(const CopyList& list, const BytesByDrive& extra);

}  // namespace platform::toolkit
