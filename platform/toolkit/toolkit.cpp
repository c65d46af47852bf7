/*
 * Carries out the steps of a setup script: it opens the frame window and the package list,
 * collects files to copy, prices them and copies them. Sections of the list become entries of
 * copy_list, which both the cost and the copy then go through in order. Scripts pass and receive
 * values as texts in the shared symbols and lists. When a copy fails, the path and cause are kept
 * in failure_ and the caller gets just the kind of result.
 */
#include "platform/toolkit/toolkit.h"

#include <charconv>

#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "platform/toolkit/toolkit_dialogs.h"
#include "platform/windowing/painting.h"

namespace platform::toolkit {
namespace {

constexpr char kFrameClass[] = "SetupFrame";
constexpr COLORREF kBackdrop = RGB(24, 56, 104);

struct About {
    std::string title;
    std::string notice;
};

void PaintFrame(HWND frame) {
    constexpr int kInset = 24;
    const PaintDC paint(frame);
    const auto about = WindowState<About>(frame);
    // Until SetAbout has been called there is nothing to write, and the frame shows its backdrop
    // alone.
    if (!about) return;
    SetBkMode(paint.get(), TRANSPARENT);
    SetTextColor(paint.get(), kWhite);
    // Written before the large font is selected, so the notice keeps the default one. It starts 24
    // units from the left and 48 above the lower edge.
    TextOut(paint.get(), {kInset, GetClientRect(frame).bottom - 2 * kInset}, about->notice);
    const GdiObject large(CreateFontIndirect({.height = 32, .weight = FW_BOLD}));
    // Declared after the font, so it is destroyed before it.
    const SelectedObject selected(paint.get(), large.get());
    TextOut(paint.get(), {kInset, kInset}, about->title);
}

// The way out of setup is through its dialogs, so closing the frame does nothing.
LRESULT FrameProcedure(const Message& message) {
    if (message.id == WM_PAINT) PaintFrame(message.window);
    return message.id == WM_PAINT || message.id == WM_CLOSE ? 0 : DefWindowProc(message);
}

}  // namespace

bool Toolkit::InitializeFrame(std::string_view source_directory) {
    symbols["STF_SRCDIR"] = symbols["STF_CWDDIR"] = JoinPath(FullPath(source_directory), "");
    // The class must be registered before a window of it can be created.
    RegisterClass({GetProgramModule(), kFrameClass, FrameProcedure, 0, {}, kBackdrop});
    frame_ = OwnedWindow(CreateWindow(
        {GetProgramModule(), kFrameClass, "Setup", WS_VISIBLE | WS_MAXIMIZE, GetClientRect({})}));
    return frame_ && CreateDirectories(GetSystemDirectory());
}

void Toolkit::SetAbout(std::string_view title, std::string_view notice) {
    SetWindowState(frame(), std::make_shared<About>(About{std::string(title), std::string(notice)}));
    // The window has to be painted again to show the new texts, and its background erased to
    // remove the old ones.
    InvalidateRect(frame(), nullptr, true);
}

bool Toolkit::OpenInf(std::string_view path) {
    auto contents = FileContents::Read(path);
    // Falls back to the name whose last character is an underscore, so SETUP.INF is also looked
    // for as SETUP.IN_.
    if (!contents) contents = FileContents::Read(std::string(path.substr(0, path.size() - 1)) + '_');
    auto parsed = contents ? InfFile::Parse(contents->bytes()) : std::nullopt;
    // A list that cannot be read or parsed leaves the one opened before in place.
    if (parsed) inf_ = std::move(*parsed);
    return parsed.has_value();
}

bool Toolkit::IsOptionalAndAbsent(const InfLine& line, std::string_view source) {
    return EqualsIgnoreCase(line.Field(kOptionalField), "OPTIONAL") &&
           !FileExists(JoinPath(source, line.Field(kFileNameField)));
}

void Toolkit::AddToCopyList(const InfLine& line, std::string_view source, std::string_view destination) {
    const std::string name = line.Field(kFileNameField);
    // A missing file that is not optional is still listed, so that the copy stops at it and
    // reports it.
    if (!IsOptionalAndAbsent(line, source))
        copy_list.push_back({JoinPath(source, name), JoinPath(destination, name)});
}

bool Toolkit::AddSectionFilesToCopyList(std::string_view section, std::string_view source,
                                        std::string_view destination) {
    const std::vector<InfLine>* lines = inf_.Section(section);
    // False means that there is no such section; one without lines succeeds and adds nothing.
    if (!lines) return false;
    for (const InfLine& line : *lines) AddToCopyList(line, source, destination);
    return true;
}

bool Toolkit::AddSectionKeyFileToCopyList(std::string_view section, std::string_view key,
                                          std::string_view source, std::string_view destination) {
    const InfLine* line = inf_.Line(section, key);
    if (line) AddToCopyList(*line, source, destination);
    // True as soon as the line exists, even if its optional file was absent and nothing was added.
    return line != nullptr;
}

int64_t Toolkit::GetCopyListCost(std::string_view extra_list, std::string_view cost_list,
                                 std::string_view need_list) {
    constexpr size_t kDrives = 26;
    const std::vector<std::string>& items = lists[std::string(extra_list)];
    // The list has one item for each letter from A to Z. An unknown name yields an empty list and
    // so ends here as well.
    if (items.size() != kDrives) return -1;
    BytesByDrive extra;
    for (size_t i = 0; i < kDrives; ++i) {
        int64_t bytes = 0;
        const std::string& item = items[i];
        // The number must fill the whole item: "12x" makes the call fail, while an empty item
        // counts as 0.
        if (std::from_chars(item.data(), item.data() + item.size(), bytes).ptr != item.data() + item.size())
            return -1;
        if (bytes != 0) extra[static_cast<char>('A' + i)] = bytes;
    }
    const CopyListCost cost = toolkit::GetCopyListCost(copy_list, extra);
    const auto as_list = [&](const BytesByDrive& bytes) {
        std::vector<std::string> list;
        for (size_t i = 0; i < kDrives; ++i) {
            const auto found = bytes.find(static_cast<char>('A' + i));
            // Drives without an entry become "0", so the result again has 26 items.
            list.push_back(std::to_string(found == bytes.end() ? 0 : found->second));
        }
        return list;
    };
    // The extra bytes have been taken out of their list by now, so the results may go under the
    // same name.
    lists[std::string(cost_list)] = as_list(cost.costs);
    lists[std::string(need_list)] = as_list(cost.needs);
    // Adds up the shortages: 4096 bytes lacking on C and 8192 on Z give 12288. A result of 0 means
    // that everything fits.
    int64_t lacking = 0;
    for (const auto& [drive, bytes] : cost.needs) lacking += bytes;
    return lacking;
}

bool Toolkit::AddToBillboardList(std::string_view library, int id, std::string_view procedure,
                                 int32_t ticks) {
    // Accepts just the one billboard procedure of the dialog library, and only with the id of a
    // known dialog.
    if (library != kDialogLibrary || procedure != "FModelessBB1DlgProc" || !IsSetupDialog(id)) return false;
    billboards_.push_back({id, ticks});
    return true;
}

Toolkit::CopyResult Toolkit::CopyFilesInCopyList() {
    // Nothing is copied unless everything can be read.
    const auto missing = std::ranges::find_if_not(copy_list, IsReadableFile, &FileCopy::source);
    if (missing != copy_list.end()) {
        failure_ = UnreadableSource(missing->source);
        return CopyResult::kFailed;
    }
    // The first billboard goes with the progress display; 0 stands for none.
    CopyProgress progress(frame(), billboards_.empty() ? 0 : billboards_.front().id);
    for (size_t done = 0; const FileCopy& copy : copy_list) {
        // The count is that of the files already finished, so the first of three is shown with 0
        // of 3. Quitting or failing midway leaves the files copied so far in place.
        if (!progress.Show(FileNameOf(copy.destination), done++, copy_list.size()))
            return CopyResult::kUserQuit;
        std::optional<FileFailure> failure = CopyOneFile(copy);
        if (!failure) continue;
        failure_ = std::move(*failure);
        return CopyResult::kFailed;
    }
    return CopyResult::kDone;
}

bool Toolkit::DoDialog(std::string_view library, int id, std::string_view procedure, int help_id) {
    return library == kDialogLibrary && RunSetupDialog(*this, id, procedure, help_id);
}

bool Toolkit::OpenLogFile(std::string_view path, bool append) {
    constexpr unsigned kOwnerOnly = 0600;
    // Committing without having written anything leaves an empty log that its owner alone may read
    // and write. The stream below then appends in either mode.
    if (!append && !ReplacingFile(path, kOwnerOnly).Commit()) return false;
    log_.open(NativePath(path), std::ios::binary | std::ios::app);
    return log_.is_open();
}

// Flushes each text at once, so it has reached the system even if setup ends abruptly. After a
// failed write the stream stays failed, and later calls answer false too.
bool Toolkit::WriteToLogFile(std::string_view text) { return static_cast<bool>(log_ << text << std::flush); }

bool Toolkit::CloseLogFile() {
    // Forgets earlier write errors, so the answer is about closing alone. Closing a log that is
    // not open gives false.
    log_.clear();
    log_.close();
    return !log_.fail();
}

}  // namespace platform::toolkit
