#include "host/client.h"

#include <iostream>

#include "host/errors.h"
#include "host/profile.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "runtime/boundary.h"
#include "runtime/locator.h"
#include "varnholt/output.h"

namespace varnholt::host {
namespace {

constexpr char kSheetPicker[] = "XLSINFODLG";
constexpr uint16_t kSheetList = 100;

// The questions that are answered yes without a window, and what the user is then told. Going on past any
// other question gives up what it asks about: it is answered no, and is the reason why the command fails.
struct AnsweredYes {
    uint16_t plugin_id;
    uint16_t string_id;
    const char* outcome;
};

// The ATLAS boundary filter, and its question whether to go on past areas that are not in the correct format.
constexpr uint16_t kBoundaryFilter = 108;
constexpr uint16_t kBadAreaQuestion = 11600;

constexpr AnsweredYes kAnsweredYes[] = {
    // No would end the import of a map and lose all its good areas; yes leaves out the bad ones, whose later
    // messages are dropped either way.
    {kBoundaryFilter, kBadAreaQuestion, "Yes: the areas that are not in the correct format are left out."},
};

const AnsweredYes* FindAnsweredYes(const MessageOrigin& origin) {
    const auto* answer = std::ranges::find_if(kAnsweredYes, [&](const AnsweredYes& yes) {
        return yes.plugin_id == origin.plugin_id && yes.string_id == origin.string_id;
    });
    return answer == std::end(kAnsweredYes) ? nullptr : answer;
}

Client* the_client = nullptr;

std::string OnOneLine(std::string_view text) {
    std::string line;
    for (const std::string_view piece : Split(text, '\n')) {
        if (Trim(piece).empty()) continue;
        if (!line.empty())
            line += line.ends_with('.') || line.ends_with('!') || line.ends_with('?') || line.ends_with(':')
                        ? " "
                        : ": ";
        line += TextToUtf8(Trim(piece));
    }
    // A file's own text may be quoted, and must not drive the terminal.
    std::ranges::replace_if(line, [](unsigned char c) { return c < ' '; }, ' ');
    return line;
}

}  // namespace

Client::Client(HWND window, std::string options, std::optional<std::string> sheet)
    : window_(window), options_(std::move(options)), sheet_(std::move(sheet)) {
    // The package is found beside the program, which the system names in /proc, or else by the name that it
    // was started by.
    if (GetModuleFileName(GetProgramModule()).empty())
        throw HostError("cannot tell where the program is: /proc/self/exe cannot be read");
    if (window_) {
        profile_ = UpdateUserProfile(PackageProfilePath());
    } else {
        profile_copy_.emplace(kApplicationName, UserProfileText(PackageProfilePath()));
        if (!profile_copy_->ok())
            throw HostError("cannot write a temporary file in " + GetTemporaryDirectory() + ": " +
                            ErrorText(profile_copy_->error()));
        profile_ = profile_copy_->path();
    }
    SetDialogHook([this](const Prompt& prompt) { return AnswerUnattended(prompt); });
    the_client = this;
}

Client::~Client() {
    SetDialogHook({});
    the_client = nullptr;
}

ClientInitBlock Client::InitBlock(uint16_t interface_version) const {
    return {interface_version, GetProgramModule(), kApplicationName, profile_.c_str(), OnMessage, window_};
}

std::string Client::Locate(std::string_view library) {
    auto path = LocateFile(GetProgramModule(), library);
    if (!path) throw HostError("cannot find " + std::string(library));
    return *path;
}

uint16_t Client::OnMessage(const MessageRecord* record) {
    if (!the_client || (record->flags & MSG_KIND) == MSG_INFO) return MSGR_CONTINUE;
    if (!(record->flags & MSG_DETAILS)) return MSGR_DETAILS;
    return Guarded([&] {
        const std::string_view text = TextOrEmpty(record->text);
        const MessageOrigin origin{record->family_code, record->string_id, record->plugin_id};
        if (!text.empty()) return the_client->Tell(record->flags, text, origin);
        return the_client->Tell(
            record->flags, std::string(record->module_name) + " error " + std::to_string(record->string_id),
            origin);
    });
}

uint16_t Client::Tell(uint16_t flags, std::string_view text, MessageOrigin origin) {
    const bool is_question = (flags & MSG_KIND) == MSG_QUERY;
    // Going on past a question mostly gives up what it asks about: in a window Return keeps it, and without a
    // window a question is answered as kAnsweredYes says, else no, which is then why the command fails.
    if (window_ && is_question)
        return MessageBox(window_, text, kTitle, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK
                   ? MSGR_CONTINUE
                   : MSGR_STOP;
    const AnsweredYes* yes = is_question && !window_ ? FindAnsweredYes(origin) : nullptr;
    if (yes) {
        Print(std::string(text) + '\n' + yes->outcome);
        // What failed is what the answer leaves out, and the command goes on with the rest.
        has_failed_ = false;
        return MSGR_CONTINUE;
    }
    if ((flags & MSG_FAIL) || is_question) explained_ = true;
    const bool had_failed = has_failed_;
    has_failed_ |= (flags & MSG_FAIL) != 0;
    const bool is_output_failure = (flags & MSG_FAIL) && origin.family_code == kOutputProcessorFamily;
    output_failures_ += is_output_failure;
    if (!window_ && is_output_failure) {
        // The processor names the failure of a call again when its export ends, with what became of the file:
        // only that is shown of the two.
        if (held_ && held_->string_id != origin.string_id) Print(held_->text);
        held_ = {origin.string_id, std::string(text)};
        return MSGR_CONTINUE;
    }
    // What another library then says of the call that failed follows from that failure: that a library it
    // loads could not start, and then that it could not start itself.
    if (!window_ && had_failed && (flags & MSG_FAIL) && !is_question) return MSGR_CONTINUE;
    if (!window_) {
        Print(text);
    } else if (told_.emplace(text).second || (flags & MSG_FAIL)) {
        // In a window only warnings are held back: a file can raise one for each of its records.
        MessageBox(window_, text, kTitle, flags & MSG_FAIL ? MB_ICONSTOP : MB_ICONEXCLAMATION);
    }
    return is_question ? MSGR_STOP : MSGR_CONTINUE;
}

void Client::Print(std::string_view text) {
    if (told_.emplace(text).second) std::cerr << "tessary: " << OnOneLine(text) << '\n';
}

void Client::PrintHeld() {
    if (held_) Print(std::exchange(held_, {})->text);
}

int Client::AnswerUnattended(const Prompt& prompt) {
    if (prompt.name == kSheetPicker && (sheet_ || !window_)) {
        const HWND list = GetDlgItem(prompt.window, kSheetList);
        std::string offered;
        for (int i = 0; i < GetListCount(list); ++i) {
            const std::string name = GetListItemText(list, i);
            if (!sheet_ || TextToUtf8(name) == *sheet_)
                return ClickListItem(prompt.window, kSheetList, i, true) ? IDOK : IDCANCEL;
            offered += (i == 0 ? "" : ", ") + TextToUtf8(name);
        }
        if (!window_) other_sheets_ = offered;
    }
    if (window_ || prompt.kind == Prompt::kModelessDialog) return 0;
    if (prompt.kind == Prompt::kMessageBox) Tell(kFailingError, prompt.text);
    return IDCANCEL;
}

void Client::CheckSheet() const {
    if (sheet_ && other_sheets_)
        throw HostError("there is no sheet \"" + *sheet_ + "\"; the workbook has " + *other_sheets_);
}

bool Client::Attempt(const std::function<void()>& command) {
    told_.clear();
    explained_ = false;
    has_failed_ = false;
    output_failures_ = 0;
    held_.reset();
    try {
        command();
        PrintHeld();
        // A library that has reported a failure may still have gone on, with less than was asked for.
        return window_ || !has_failed_;
    } catch (const UsageError&) {
        PrintHeld();
        throw;
    } catch (const Stopped&) {
        PrintHeld();
        if (!window_ && !explained_) Tell(kFailingError, "the command failed");
    } catch (const std::bad_alloc&) {
        PrintHeld();
        // In the words that the libraries use for it.
        Tell(kFailingError, "Out of global memory");
    } catch (const std::exception& error) {
        PrintHeld();
        Tell(kFailingError, error.what());
    }
    return false;
}

Library LoadVersioned(const char* name, const char* info_export, uint16_t version) {
    Library library(Client::Locate(name));
    auto* get_info = library.Find<BOOL(VersionRequest*)>(info_export);
    VersionRequest request{version};
    if (!get_info || !get_info(&request)) throw HostError(std::string("cannot load ") + name);
    return library;
}

}  // namespace varnholt::host
