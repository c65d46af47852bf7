// Builds the bytes of binary fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace varnholt::test {

// Joins texts, and numbers and records as they lie in memory: Bytes(uint16_t{9}, 1.5, "text").
template <typename... Parts>
std::string Bytes(const Parts&... parts) {
    std::string bytes;
    [[maybe_unused]] const auto append = [&]<typename Part>(const Part& part) {
        if constexpr (std::is_array_v<Part>) {
            bytes.append(part, sizeof part - 1);  // A literal may hold NULs.
        } else if constexpr (std::is_convertible_v<Part, std::string_view>) {
            bytes.append(part);
        } else {
            bytes.append(reinterpret_cast<const char*>(&part), sizeof part);
        }
    };
    (append(parts), ...);
    return bytes;
}

// Each number as a 16-bit word.
template <typename... Numbers>
std::string Words(Numbers... numbers) {
    return Bytes(static_cast<uint16_t>(numbers)...);
}

}  // namespace varnholt::test
