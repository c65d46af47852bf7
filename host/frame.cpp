/*
 * Runs the main window, an MDI frame whose children are worksheets, made by the worksheet library,
 * and drawing views. RunFrame ties a Frame to the window; Start then brings up the worksheet
 * library and opens the first documents, and from there Handle receives the window's messages.
 * Commands that the frame does not know go to the active child. The set of documents records which
 * worksheet locks the host holds, and both showing and releasing a document go through it. The
 * menu is rebuilt whenever the active window or its title may have changed.
 */
#include "host/frame.h"

#include "host/drawing_painter.h"
#include "host/drawing_view.h"
#include "host/errors.h"
#include "host/filters.h"
#include "host/worksheets.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/file_dialogs.h"
#include "platform/windowing/input.h"
#include "platform/windowing/mdi.h"
#include "platform/windowing/menus.h"
#include "platform/windowing/message_loop.h"

namespace varnholt::host {
namespace {

constexpr char kFrameClass[] = "TessaryFrame";

enum : uint16_t { IDM_NEW = 100, IDM_OPEN, IDM_CLOSE, IDM_CASCADE, IDM_TILE, IDM_FIRST_WINDOW = 200 };
// Listed windows take the command numbers 200 to 219, which must stay clear of the other commands,
// such as IDM_EXPORT at 300.
constexpr size_t kMostListedWindows = 20;

// Posted once a document's window has gone. wparam: the document.
constexpr uint16_t kReleaseDocument = WM_USER;

// In force while a drawing or no document is active; a worksheet brings its own.
constexpr ACCEL kOwnAccelerators[] = {{FCONTROL, 'N', IDM_NEW},
                                      {FCONTROL, 'O', IDM_OPEN},
                                      {FCONTROL, 'E', IDM_EXPORT},
                                      {FCONTROL, 'P', IDM_PRINT}};

MenuItem OwnFileMenu() {
    return {"&File",
            0,
            {{"&New Worksheet\tCtrl+N", IDM_NEW},
             {"&Open...\tCtrl+O", IDM_OPEN},
             {},
             {"&Export...\tCtrl+E", IDM_EXPORT},
             {"&Print to File...\tCtrl+P", IDM_PRINT},
             {},
             {"E&xit", IDM_WKS_EXIT}}};
}

class Frame {
  public:
    Frame(HWND window, const CommandLine& line)
        : window_(window),
          mdi_client_(CreateWindow(
              {GetProgramModule(), "mdiclient", {}, WS_CHILD | WS_VISIBLE, GetClientRect(window), window})),
          client_(window, line.options, line.sheet),
          own_accelerators_(CreateAcceleratorTable(GetProgramModule(), kOwnAccelerators)) {}

    // False ends the program. With paths given the answer is true even if none of them opens, and
    // the frame stays up empty; without paths, the new worksheet has to succeed.
    bool Start(const std::vector<std::string>& paths) {
        if (!client_.Attempt([&] { worksheets_.emplace(client_, mdi_client_); })) return false;
        UpdateMenu();
        for (const std::string& path : paths) client_.Attempt([&] { Open(path); });
        return !paths.empty() || client_.Attempt([&] { ShowDocument(Wks()->wksCreate(GetProgramModule())); });
    }

    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_COMMAND: Command(message.wparam); return 0;
            case WM_INITMENUPOPUP:
                return SendMessage(ActiveChild(), message.id, message.wparam, message.lparam);
            case WM_CLOSE: Close(); return 0;
            // A drawing view posts WM_MDIACTIVATE to the frame when it is activated or
            // deactivated.
            case WM_MDIACTIVATE:
            case WKSM_SETMENU: UpdateMenu(); return 0;
            case WKSM_WNDDESTROYED:
            // Posted and not handled at once, because Release may destroy the document while the
            // sender of the notice is still at work on it.
            case WKSM_WNDREASSOCIATED: return PostMessage(window_, kReleaseDocument, message.wparam);
            case kReleaseDocument: Release(static_cast<HWKS>(message.wparam)); return 0;
            default: return DefFrameProc(message, mdi_client_);
        }
    }

  private:
    const Worksheets& Wks() const { return *worksheets_; }
    HWND ActiveChild() const { return static_cast<HWND>(SendMessage(mdi_client_, WM_MDIGETACTIVE)); }
    // The first document opens maximized, and later ones follow the active window.
    bool WantsMaximized() const { return !ActiveChild() || IsZoomed(ActiveChild()); }

    MenuItem WindowMenu() const {
        MenuItem menu{"&Window",
                      0,
                      {{"&New Worksheet", IDM_NEW},
                       {"&Open in New Window...", IDM_OPEN},
                       {"C&lose", IDM_CLOSE},
                       {},
                       {"&Cascade", IDM_CASCADE},
                       {"&Tile", IDM_TILE},
                       {}}};
        const std::vector<HWND> children = GetMdiChildren(mdi_client_);
        for (size_t i = 0; i < std::min(children.size(), kMostListedWindows); ++i) {
            std::string title;
            // An ampersand would mark a shortcut letter, so it is doubled: a third window titled
            // "R&D" is listed as "&3 R&&D" with command 202.
            for (const char c : GetWindowText(children[i])) title.append(c == '&' ? 2 : 1, c);
            menu.items.push_back(
                {'&' + std::to_string(i + 1) + ' ' + title, static_cast<uint16_t>(IDM_FIRST_WINDOW + i)});
        }
        return menu;
    }

    // Asking which window is active is as good as keeping the worksheet's notices, and serves the drawings
    // too.
    void UpdateMenu() {
        const HWND active = ActiveChild();
        const bool is_worksheet = active && !IsDrawingView(active);
        const HMENU menu = is_worksheet ? LoadMenu(GetModuleHandle(kWorksheetLibrary), kWorksheetMenu)
                                        : CreateMenu({OwnFileMenu()});
        AppendMenu(menu, {WindowMenu()});
        // Has to follow AppendMenu, since IDM_CLOSE is in the Window menu.
        for (const uint16_t command : std::initializer_list<uint16_t>{IDM_EXPORT, IDM_PRINT, IDM_CLOSE})
            EnableMenuItem(menu, command, active ? MF_ENABLED : MF_GRAYED);
        SetMenu(window_, menu);
        SetAccelerators(window_, is_worksheet ? Wks().accelerators() : own_accelerators_);
        // The old menu is destroyed only after the frame has been given the new one.
        DestroyMenu(std::exchange(menu_, menu));
    }

    void Command(uint16_t command) {
        // Must give the same order as when WindowMenu numbered the items, or a command would
        // activate another window.
        const std::vector<HWND> children = GetMdiChildren(mdi_client_);
        switch (command) {
            case IDM_NEW:
                client_.Attempt([&] { ShowDocument(Wks()->wksCreate(GetProgramModule())); });
                return;
            case IDM_OPEN: client_.Attempt([&] { AskAndOpen(); }); return;
            case IDM_CLOSE: SendMessage(ActiveChild(), WM_CLOSE); return;
            case IDM_CASCADE: return CascadeChildWindows(mdi_client_);
            case IDM_TILE: return TileChildWindows(mdi_client_);
            case IDM_WKS_EXIT: return Close();
        }
        // Command 203 gives index 3, the fourth window. A command below 200 wraps round to a huge
        // size_t and so fails the test, as does 300 with its index of 100.
        if (const size_t index = command - IDM_FIRST_WINDOW;
            index < std::min(children.size(), kMostListedWindows)) {
            SendMessage(mdi_client_, WM_MDIACTIVATE, children[index]);
        } else {
            SendMessage(ActiveChild(), WM_COMMAND, command);
            UpdateMenu();  // The command may have renamed its window.
        }
    }

    void AskAndOpen() {
        // Indexed by Filter::Family. Each pattern ends in a semicolon, so the two strings can be
        // joined as they are for the first entry.
        std::string patterns[2];
        for (const Filter& filter : ListFilters(client_))
            patterns[filter.family] += "*." + filter.extension + ';';
        OPENFILENAME request{
            .instance = GetProgramModule(),
            .owner = window_,
            .template_name = "OPENDLG",
            .title = "Open",
            .filters = {{"All Recognized Types", patterns[Filter::kTable] + patterns[Filter::kDrawing]},
                        {"Tables", patterns[Filter::kTable]},
                        {"Drawings and Pictures", patterns[Filter::kDrawing]},
                        {"All Types (*.*)", "*.*"}}};
        Require(GetOpenFileName(request));
        Open(request.files.front());
    }

    // The worksheet asks for the type of a file that has no filter.
    void Open(const std::string& path) {
        const auto filter = FindFilter(client_, path);
        if (!filter || filter->family == Filter::kTable) {
            return ShowDocument(
                Wks()->wksLoadFile(GetProgramModule(), window_, path.c_str(), kReuseDocument));
        }
        // The drawing is loaded first, so a file that fails to load does not start the imaging
        // library.
        const auto drawing = LoadDrawing(client_, *filter, path);
        if (!imaging_) imaging_.emplace(client_);
        CreateDrawingView(mdi_client_, client_, *imaging_, path, ArtworkOf(drawing), WantsMaximized());
    }

    // Takes over a lock on the document. The host keeps one for each document, until no window shows it.
    void ShowDocument(HWKS document) {
        Require(document != HWKS{});
        HWND shown{};
        // A document that is in the set already has its lock, so the one just handed over is given
        // back. This happens when a file that is open is opened again and the library answers with
        // the same document.
        if (!documents_.insert(document).second) Wks()->wksUnlock(document);
        if (Wks()->wksGetWindows(document, &shown, 1) > 0) {
            SendMessage(mdi_client_, WM_MDIACTIVATE, shown);
        } else if (!Wks()->wksCreateWindow(document, nullptr, WantsMaximized() ? kWindowMaximized : 0)) {
            // Without a window no notice would come to release the document later.
            Release(document);
        }
    }

    void Release(HWKS document) {
        HWND shown{};
        // The document may have gained a window again since the message was posted, and then it
        // stays. The erase makes sure that a second message for the same document does not destroy
        // it twice.
        if (Wks()->wksGetWindows(document, &shown, 1) == 0 && documents_.erase(document) != 0)
            Wks()->wksDestroy(document);
        UpdateMenu();
    }

    void Close() {
        for (const HWND child : GetMdiChildren(mdi_client_)) {
            SendMessage(child, WM_CLOSE);
            // A child that is still there has declined to close, which calls off the exit; those
            // closed before it stay closed.
            if (IsWindow(child)) return;
        }
        // The set is emptied first, so a kReleaseDocument message that is still waiting finds
        // nothing to destroy.
        for (const HWKS document : std::exchange(documents_, {})) Wks()->wksDestroy(document);
        PostQuitMessage(kExitDone);
    }

    HWND window_;
    HWND mdi_client_;
    Client client_;
    HACCEL own_accelerators_;
    HMENU menu_{};
    // Empty until Start has filled it. Wks() does not check, so nothing may call it earlier.
    std::optional<Worksheets> worksheets_;
    std::optional<Imaging> imaging_;
    std::set<HWKS> documents_;
};

LRESULT FrameProcedure(const Message& message) {
    // Null while the window is being created and again after RunFrame has detached the frame.
    const auto frame = WindowState<Frame>(message.window);
    return frame ? frame->Handle(message) : DefWindowProc(message);
}

}  // namespace

ExitCode RunFrame(const CommandLine& line) {
    RegisterClass({GetProgramModule(), kFrameClass, FrameProcedure});
    const RECT screen = GetClientRect({});
    const OwnedWindow window(CreateWindow({GetProgramModule(), kFrameClass, kTitle, 0,
                                           screen.Inflated(-screen.Width() / 8, -screen.Height() / 8)}));
    const auto frame = std::make_shared<Frame>(window.get(), line);
    SetWindowState(window.get(), frame);
    // Declared after the frame and so run before the frame is let go: messages that come while the
    // window is torn down get the default handling.
    const ScopeExit detach([&] { SetWindowState(window.get(), nullptr); });
    ShowWindow(window.get(), SW_SHOW);
    return frame->Start(line.operands) ? static_cast<ExitCode>(RunMessageLoop()) : kExitFailed;
}

}  // namespace varnholt::host
