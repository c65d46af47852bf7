// REGEDIT /S FILE imports a REG file into the registration file, REG.DAT in the Windows directory. A REG file
// starts with the line REGEDIT, and each line that starts with HKEY_CLASSES_ROOT\ gives a key and its value.

#include <iostream>

#include "platform/kernel/files.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/registration.h"

namespace platform {
namespace {

bool Import(std::string_view reg_path) {
    const auto reg = FileContents::Read(reg_path);
    if (!reg || !reg->bytes().starts_with("REGEDIT")) return false;
    const std::string database_path = JoinPath(GetWindowsDirectory(), toolkit::kRegistrationDatabase);
    const auto existing = FileContents::Read(database_path);
    if (!existing && FileExists(database_path)) return false;

    IniDocument database{std::string(existing ? existing->bytes() : "")};
    for (std::string_view line : Split(reg->bytes(), '\n')) {
        if (!line.starts_with(std::string(toolkit::kClassesRoot) + '\\')) continue;
        line.remove_prefix(toolkit::kClassesRoot.size() + 1);
        const size_t equals = line.find('=');
        auto text = database.Edited(toolkit::kClassesRoot, line.substr(0, equals),
                                    equals == std::string_view::npos ? "" : Trim(line.substr(equals + 1)));
        if (!text) return false;
        database = IniDocument(std::move(*text));
    }
    return CreateDirectories(GetWindowsDirectory()) && ReplaceFile(database_path, database.text());
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
    if (argc != 3 || !platform::EqualsIgnoreCase(argv[1], "/S")) {
        std::cerr << "Usage: REGEDIT /S FILE\n";
        return 2;
    }
    if (platform::Import(argv[2])) return 0;
    std::cerr << "REGEDIT: cannot import " << argv[2] << '\n';
    return 1;
}
