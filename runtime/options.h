// A library's options for one request: the request's string of Key=value pairs first, then the library's
// section of the caller's INI file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnholt/base.h"

namespace varnholt {

inline constexpr char kDefaultsOption[] = "Defaults";
inline constexpr char kForgetOption[] = "ForgetOptions";

class Options {
  public:
    // A text value is cut to this length.
    static constexpr size_t kLongestValue = 78;

    Options(std::string_view options_string, std::string_view profile_path, std::string_view section)
        : string_(options_string), profile_path_(profile_path), section_(section) {}

    // A pair with the whole key wins. Without one, the key's first occurrence counts if an equals sign
    // follows it, also at the end of a longer key.
    std::string ReadOption(std::string_view key, std::string_view fallback = {},
                           size_t longest = kLongestValue) const;

    // The fallback when the value is empty or absent.
    int16_t ReadOptionInt(std::string_view key, int16_t fallback) const;
    double ReadOptionReal(std::string_view key, double fallback) const;
    bool ReadOptionBool(std::string_view key, bool fallback = false) const {
        return ReadOptionInt(key, fallback) != 0;
    }

    // Whether the key's text occurs anywhere in the options string.
    bool HasOption(std::string_view key) const { return string_.find(key) != std::string::npos; }

    // Whether a key is to be read: with "Defaults" set, only one that the options string names is.
    bool Applies(std::string_view key) const { return HasOption(key) || !ReadOptionBool(kDefaultsOption); }

    // Whether the options are to be written back.
    bool AreRemembered() const { return remembers_ && !ReadOptionBool(kForgetOption); }

    // For a request that does not ask the user: its options are read and never written back.
    void OnlyRead() { remembers_ = false; }

    // These use the INI file alone. Writing no text deletes the key.
    int ReadProfileInt(std::string_view key, int fallback) const;
    bool WriteProfileText(std::string_view key, std::optional<std::string_view> text) const;
    bool WriteProfileBool(std::string_view key, bool value) const {
        return WriteProfileText(key, value ? "1" : "0");
    }

  private:
    std::optional<std::string_view> FindInString(std::string_view key) const;

    std::string string_;
    std::string profile_path_;
    std::string section_;
    bool remembers_ = true;
};

}  // namespace varnholt
