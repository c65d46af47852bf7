// Runs a fuzz target over the files of a directory: its seeds, and the inputs that once showed a fault.

#include <cstdint>
#include <filesystem>
#include <iostream>

#include "platform/kernel/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::cout << entry.path().filename().string() << '\n' << std::flush;
        const platform::FileContents input = platform::FileContents::Read(entry.path().string()).value();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.bytes().data()), input.bytes().size());
        ++replayed;
    }
    return replayed > 0 ? 0 : 1;
}
