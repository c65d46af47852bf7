// Reading and writing INI files. A file is parsed once and again only when it has changed; one that is
// missing or unreadable gives the defaults. A bare file name means a file in the Windows directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kWinIni = "WIN.INI";

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::string_view path);

// The whole number that the value starts with, 0 when it starts with none; the fallback when there is no
// value.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback, std::string_view path);

// The keys of a section in file order.
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view path);

// Sets a key, or deletes it when there is no value. The file is rewritten only when that changes it, and a
// failure leaves it as it was.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value, std::string_view path);

// Holds back the profile writes made while it lives, which reads meanwhile see, and then rewrites each file
// that they change once, whole: a run of writes costs one replacement where each would cost its own. Over
// what another program has changed meanwhile only the keys written go. Batches may nest; the outermost one
// writes. Ended by an exception, it leaves the files as they were.
class ProfileBatch {
  public:
    ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    ~ProfileBatch();

    // Writes now and answers whether every file could be; one that could not is as it was. Nested: true.
    bool Commit();

  private:
    int exceptions_;
    bool ended_ = false;
};

inline std::string GetProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback) {
    return GetPrivateProfileString(section, key, fallback, kWinIni);
}

inline int GetProfileInt(std::string_view section, std::string_view key, int fallback) {
    return GetPrivateProfileInt(section, key, fallback, kWinIni);
}

}  // namespace platform
