// Fills in the percent signs of the libraries' own texts, whatever the locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace varnholt {

struct FormatArgument {
    template <typename T>
        requires std::integral<T> || std::is_enum_v<T>
    FormatArgument(T number) : value(static_cast<int64_t>(number)) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(text) {}
    FormatArgument(const char* text) : value(text ? text : "") {}

    std::variant<int64_t, double, std::string_view> value;
};

std::string FormatTextWith(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Knows d, i, u, x, X, c, s, f, e, E, g and G, with the flags - and 0, a width and a precision; l and h are
// passed over. Each argument is written as what it is, and a missing one as nothing. Arguments
// are taken by value, because no reference may be bound to a field of a packed record.
template <typename... Arguments>
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::string FormatText(std::string_view format, Arguments... arguments) {
    return FormatTextWith(format, {FormatArgument(arguments)...});
}

}  // namespace varnholt
