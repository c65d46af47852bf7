/*
 * Looks a key up in the request's string and turns to the INI file only when the string lacks it.
 * The typed readers all go through ReadOption, while the profile methods skip the string.
 */
#include "runtime/options.h"

#include "platform/kernel/profile.h"
#include "runtime/numbers.h"

namespace varnholt {

std::optional<std::string_view> Options::FindInString(std::string_view key) const {
    for (const std::string_view pair : Split(string_, ',')) {
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && TrimLeft(pair.substr(0, equals)) == key)
            return pair.substr(equals + 1);
    }
    // For the key Name, "FontName=Arial,X=1" gives Arial. Only the first occurrence is tried.
    const size_t occurrence = string_.find(key);
    if (occurrence == std::string::npos) return std::nullopt;
    const std::string_view rest = std::string_view(string_).substr(occurrence + key.size());
    if (!rest.starts_with('=')) return std::nullopt;
    // Without a comma the count stays huge, and substr stops at the end.
    return rest.substr(1, rest.find(',') - 1);
}

std::string Options::ReadOption(std::string_view key, std::string_view fallback, size_t longest) const {
    // An empty value in the string still hides the INI file's, so "Key=" gives the numeric readers
    // their fallback.
    if (const auto value = FindInString(key)) return std::string(value->substr(0, longest));
    return GetPrivateProfileString(section_, key, fallback, profile_path_).substr(0, longest);
}

int16_t Options::ReadOptionInt(std::string_view key, int16_t fallback) const {
    const std::string value = ReadOption(key);
    return value.empty() ? fallback : TextToInt(value);
}

double Options::ReadOptionReal(std::string_view key, double fallback) const {
    const std::string value = ReadOption(key);
    return value.empty() ? fallback : TextToDouble(value);
}

int Options::ReadProfileInt(std::string_view key, int fallback) const {
    return GetPrivateProfileInt(section_, key, fallback, profile_path_);
}

bool Options::WriteProfileText(std::string_view key, std::optional<std::string_view> text) const {
    return WritePrivateProfileString(section_, key, text, profile_path_);
}

}  // namespace varnholt
