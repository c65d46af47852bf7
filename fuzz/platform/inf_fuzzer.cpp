#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/kernel/paths.h"
#include "platform/toolkit/inf_file.h"

// No file that is accepted names a file in another directory.
void FuzzOne(std::string_view input) {
    using namespace platform::toolkit;
    const auto inf = InfFile::Parse(input);
    const auto* lines = inf ? inf->Section("a") : nullptr;
    if (!lines) return;
    for (const InfLine& line : *lines) {
        const std::string name = line.Field(kFileNameField);
        if (platform::FileNameOf(name) != name || name == ".." || !inf->Line("A", line.key)) std::abort();
    }
}
