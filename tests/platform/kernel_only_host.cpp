// Usage: kernel_only_host PACKAGE_DIRECTORY PROFILE FILE LIBRARY...
// A host that links the kernel layer alone, as a small program may. It loads the import filters and frees
// them again, one by one, then all at once, and then one by one again, so that the layers they share come and
// go meanwhile: first without a window, and then with each showing the file's status dialog.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/modules.h"
#include "varnholt/import.h"

using namespace varnholt;

namespace {

template <typename Table>
bool ShowStatus(const Library& library, const char* info_export, uint16_t version, const std::string& file,
                const std::string& profile) {
    auto* info = library.Find<PluginInfoEntry>(info_export);
    PluginInfoBlock block{.requested_version = version};
    Table table{};
    if (!info || !info(&block, &table)) return false;
    const ClientInitBlock client{.interface_version = version,
                                 .instance = GetProgramModule(),
                                 .name = "host",
                                 .profile_path = profile.c_str()};
    CallerInstance* instance = table.CreateCallerInstance(&client);
    const ImportRequest request{IMPF_STATUS, file.c_str(), &table};
    const bool done = instance && table.ImportFile(instance, &request) == IMPR_DONE;
    return table.DestroyCallerInstance(instance) && done;
}

// Whether the library is loaded and, with windows, shows the file's status dialog.
bool Serves(const Library& library, bool with_windows, const std::string& file, const std::string& profile) {
    if (!library || !with_windows) return static_cast<bool>(library);
    if (library.Find<void>(kGraphicsImportExport)) {
        return ShowStatus<ImportEntryTable>(library, kGraphicsImportExport, kGraphicsImportVersion, file,
                                            profile);
    }
    return ShowStatus<SheetImportEntryTable>(library, kSheetImportExport, kSheetImportVersion, file, profile);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    // The windows are for the window layer's sake, not a person's.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string package = argv[1];
    const std::string profile = argv[2];
    const std::string file = argv[3];
    const std::vector<std::string> names(argv + 4, argv + argc);
    bool with_windows = false;
    const auto load = [&](const std::string& name) {
        Library library(package + "/" + name);
        return Serves(library, with_windows, file, profile) ? std::move(library) : Library();
    };
    for (int round = 0; round < 6; ++round) {
        with_windows = round >= 3;
        for (const std::string& name : names) {
            if (!load(name)) return 1;
        }
        std::vector<Library> all;
        for (const std::string& name : names) all.push_back(load(name));
    }
    return 0;
}
