#include "platform/toolkit/copy_list.h"

#include <filesystem>

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/toolkit/detection.h"

namespace platform::toolkit {
namespace {

namespace fs = std::filesystem;

int64_t BytesOnDisk(std::string_view path) {
    constexpr uintmax_t kBlock = 4096;
    std::error_code error;
    const uintmax_t size = fs::file_size(NativePath(path), error);
    return error ? 0 : static_cast<int64_t>((size + kBlock - 1) / kBlock * kBlock);
}

}  // namespace

bool CopyOneFile(const FileCopy& copy) {
    const auto contents = FileContents::Read(copy.source);
    if (!contents) return false;
    std::error_code error;
    const fs::perms mode =
        (fs::status(NativePath(copy.source), error).permissions() & fs::perms::all) | fs::perms::owner_write;
    ReplacingFile file(copy.destination, static_cast<unsigned>(mode));
    file.Write(contents->bytes());
    return file.Commit();
}

BytesByDrive GetCopyListCost(const CopyList& list, const BytesByDrive& extra) {
    BytesByDrive needs = extra;
    std::map<char, std::string> places = {{'C', "C:"}};
    for (const FileCopy& copy : list) {
        needs[DriveOf(copy.destination)] +=
            std::max<int64_t>(BytesOnDisk(copy.source) - BytesOnDisk(copy.destination), 0);
        places[DriveOf(copy.destination)] = copy.destination;
    }
    for (auto& [drive, bytes] : needs)
        bytes -= static_cast<int64_t>(FreeBytes(places.contains(drive) ? places[drive] : "Z:"));
    std::erase_if(needs, [](const auto& need) { return need.second <= 0; });
    return needs;
}

}  // namespace platform::toolkit
