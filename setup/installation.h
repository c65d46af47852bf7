// What the steps of one run share.
#pragma once

#include "setup/setup_log.h"

namespace varnholt::setup {

inline constexpr char kApplicationName[] = "TESSARY";

// The sections of the INF file.
inline constexpr char kApplicationFiles[] = "Application Files";
inline constexpr char kModifiedFiles[] = "App-Modified Files";
inline constexpr char kScriptingFiles[] = "KTMAC Prog Files";
inline constexpr char kSetupFiles[] = "KT Setup Files";
inline constexpr char kSystemFiles[] = "System Files";
inline constexpr char kRegFiles[] = "REG Files";

// The toolkit's lists of bytes by drive.
inline constexpr char kExtraList[] = "STP_EXTRA";
inline constexpr char kCostList[] = "STP_COSTS";
inline constexpr char kNeedList[] = "STP_NEEDS";

enum class InstallType { kStandard = 1, kServer, kWorkstation };

struct Installation {
    // Shows one of the toolkit's dialogs.
    DialogEvent Ask(int dialog, const char* procedure, int help = 0) {
        return api.UIStartDlg(toolkit::kDialogLibrary, dialog, procedure, help);
    }

    // Shows a dialog that only tells something. False when it was cancelled.
    bool Tell(int dialog) { return Ask(dialog, "FInfo0DlgProc") == DialogEvent::kContinue; }

    bool HasKey(const char* section, const char* key) {
        return api.toolkit().inf().Line(section, key) != nullptr;
    }

    SetupApi api;
    SetupLog log{api};
    bool is_windows_30 = false;

    // Both end with a separator.
    std::string source;
    std::string destination;

    std::string inf_name;
    InstallType type = InstallType::kStandard;
    bool installs_ole2 = false;
};

}  // namespace varnholt::setup
