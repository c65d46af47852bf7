// Program groups and their items, as a menu and desktop entries of the user's desktop.
#pragma once

#include <string>

namespace platform::toolkit {

// An item with this program opens its document with the desktop's viewer.
inline constexpr char kNotepad[] = "NOTEPAD.EXE";

struct ProgmanItem {
    std::string description;
    std::string program;  // The item stays hidden while this is absent.
    std::string document;
    std::string working_directory;
};

// Both replace what has that name. An item without a document whose program the registration database
// opens files with takes those files from the desktop too.
bool CreateProgmanGroup(const std::string& group);
bool CreateProgmanItem(const std::string& group, const ProgmanItem& item);

}  // namespace platform::toolkit
