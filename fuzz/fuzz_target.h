// A fuzz target defines FuzzOne, in the one file that includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

void FuzzOne(std::string_view input);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzOne({reinterpret_cast<const char*>(data), size});
    return 0;
}
