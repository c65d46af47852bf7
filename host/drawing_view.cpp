#include "host/drawing_view.h"

#include "host/errors.h"
#include "host/targets.h"
#include "platform/kernel/paths.h"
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

    void Export() const {
        ExportFileRequest request;
        Require(imaging->IMAExportFileDialog("Export", &request) == kExportChosen);
        ExportArtwork(client, imaging, artwork, request.file_name);
    }

    void Print() const {
        OPENFILENAME request{.instance = GetProgramModule(),
                             .owner = client.window(),
                             .template_name = "PRINTDLG",
                             .title = "Print to File",
                             .filters = {{"PDF Documents (*.PDF)", "*.PDF"}},
                             .default_extension = "pdf",
                             .flags = OFN_OVERWRITEPROMPT,
                             .files = {std::string(WithoutExtension(path)) + ".pdf"}};
        Require(GetSaveFileName(request));
        const WaitCursor hourglass;
        PrintArtwork(imaging, artwork, request.files.front());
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
