#include "host/drawing_view.h"

#include "host/errors.h"
#include "host/targets.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "platform/windowing/file_dialogs.h"
#include "platform/windowing/input.h"
#include "platform/windowing/mdi.h"
#include "platform/windowing/painting.h"

namespace varnholt::host {
namespace {

constexpr char kViewClass[] = "TessaryDrawing";

struct DrawingView {
    void Paint(HWND window) {
        // A drawing that fails is not tried again, or its message would come with each repaint.
        if (std::exchange(is_unpaintable, true)) return (void)PaintDC(window);
        is_unpaintable = !client.Attempt([&] {
            const OwnedGdc gdc(imaging, imaging->IMACreateBeginPaintGDC(window, kNativeProcessor, 0));
            const RECT area = GetClientRect(window);
            DrawFitted(imaging, gdc.get(), {area.Width(), area.Height()}, artwork);
        });
    }

    // A name that is refused is asked for again.
    void Export() const {
        for (;;) {
            ExportFileRequest request;
            Require(imaging->IMAExportFileDialog("Export", &request) == kExportChosen);
            if (IsTheDrawing(request.file_name, "Export")) continue;
            return ExportArtwork(client, imaging, artwork, request.file_name);
        }
    }

    // A PDF is written only under a name of .pdf. The dialog adds it to a name without an extension; a name
    // of another is refused rather than given a second one, since the file would be taken for the type of
    // the first. The replace question comes last, so that it is not asked of a name that is refused.
    void Print() const {
        constexpr char kTitle[] = "Print to File";
        OPENFILENAME request{.instance = GetProgramModule(),
                             .owner = client.window(),
                             .template_name = "PRINTDLG",
                             .title = kTitle,
                             .filters = {{"PDF Documents (*.PDF)", "*.PDF"}},
                             .default_extension = "pdf",
                             .files = {std::string(WithoutExtension(path)) + ".pdf"}};
        for (;;) {
            Require(GetSaveFileName(request));
            const std::string chosen = request.files.front();
            request.files = {chosen};
            if (!EqualsIgnoreCase(ExtensionOf(chosen), "pdf")) {
                Say(chosen, "A drawing is printed to a PDF document, whose name must end in .pdf.", kTitle);
            } else if (!IsTheDrawing(chosen, kTitle) && MayReplace(chosen, kTitle)) {
                const WaitCursor hourglass;
                return PrintArtwork(imaging, artwork, chosen);
            }
        }
    }

    // The drawing is read whole, but what it came from is its only copy: written over, it would be lost.
    bool IsTheDrawing(const std::string& chosen, const char* title) const {
        if (!IsSameFile(chosen, path)) return false;
        Say(chosen,
            "This is the file that the drawing was read from, and writing over it would lose the drawing. "
            "Choose another name.",
            title);
        return true;
    }

    int Say(const std::string& chosen, std::string_view text, const char* title,
            uint16_t style = MB_OK) const {
        return MessageBox(client.window(), chosen + '\n' + std::string(text), title,
                          style | MB_ICONEXCLAMATION);
    }

    // Return and Escape both keep the file.
    bool MayReplace(const std::string& chosen, const char* title) const {
        return !FileExists(chosen) ||
               Say(chosen, "This file already exists. Replace it?", title, MB_YESNO | MB_DEFBUTTON2) == IDYES;
    }

    Client& client;
    const Imaging& imaging;
    std::string path;
    Artwork artwork;
    bool is_unpaintable = false;
};

LRESULT ViewProcedure(const Message& message) {
    if (message.id == WM_CREATE)
        SetWindowState(message.window,
                       *reinterpret_cast<const std::shared_ptr<DrawingView>*>(message.lparam));
    const auto view = WindowState<DrawingView>(message.window);
    if (!view) return DefMDIChildProc(message);
    switch (message.id) {
        case WM_PAINT: view->Paint(message.window); return 0;
        case WM_MDIACTIVATE: return PostMessage(view->client.window(), WM_MDIACTIVATE);
        case WM_COMMAND:
            if (message.wparam == IDM_EXPORT) view->client.Attempt([&] { view->Export(); });
            if (message.wparam == IDM_PRINT) view->client.Attempt([&] { view->Print(); });
            return 0;
        default: return DefMDIChildProc(message);
    }
}

}  // namespace

HWND CreateDrawingView(HWND mdi_client, Client& client, const Imaging& imaging, const std::string& path,
                       Artwork artwork, bool maximized) {
    RegisterClass({GetProgramModule(), kViewClass, ViewProcedure, CS_HREDRAW | CS_VREDRAW,
                   LoadCursor(IDC_ARROW), kWhite});
    const auto view = std::make_shared<DrawingView>(DrawingView{client, imaging, path, std::move(artwork)});
    const MDICREATESTRUCT request{GetProgramModule(),
                                  kViewClass,
                                  FileNameOf(path),
                                  std::nullopt,
                                  maximized ? uint32_t{WS_MAXIMIZE} : 0,
                                  reinterpret_cast<LPARAM>(&view)};
    return static_cast<HWND>(SendMessage(mdi_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
}

bool IsDrawingView(HWND window) { return GetClassName(window) == kViewClass; }

}  // namespace varnholt::host
