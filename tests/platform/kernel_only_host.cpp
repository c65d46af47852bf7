// Usage: kernel_only_host PACKAGE_DIRECTORY LIBRARY...
// A host that links the kernel layer alone, as a small program may. It loads and frees the libraries one by
// one, then all at once, and then one by one again, so that the layers they share come and go meanwhile.

#include <string>
#include <vector>

#include "platform/kernel/modules.h"

using platform::Library;

int main(int argc, char** argv) {
    const std::string package = argc > 1 ? argv[1] : "";
    const std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    const auto load = [&](const std::string& name) { return Library(package + "/" + name); };
    for (int round = 0; round < 5; ++round) {
        for (const std::string& name : names) {
            if (!load(name)) return 1;
        }
        std::vector<Library> all;
        for (const std::string& name : names) all.push_back(load(name));
    }
    return 0;
}
