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
            if (const std::string refusal = RefusalOf(request.file_name); !refusal.empty()) {
                MessageBox(client.window(), request.file_name + '\n' + refusal, "Export",
                           MB_OK | MB_ICONEXCLAMATION);
                continue;
            }
            return ExportArtwork(client, imaging, artwork, request.file_name);
        }
    }

    // A PDF is written only under a name of .pdf. The dialog adds it to a name without an extension; a name
    // of another is refused rather than given a second one, since the file would be taken for the type of
    // the first. The dialog refuses a name before it asks whether to replace the file.
    void Print() const {
        OPENFILENAME request{.instance = GetProgramModule(),
                             .owner = client.window(),
                             .template_name = "PRINTDLG",
                             .title = "Print to File",
                             .filters = {{"PDF Documents (*.PDF)", "*.PDF"}},
                             .default_extension = "pdf",
                             .flags = OFN_OVERWRITEPROMPT,
                             .files = {std::string(WithoutExtension(path)) + ".pdf"}};
        request.refusal = [this](std::string_view chosen, int) -> std::string {
            if (!EqualsIgnoreCase(ExtensionOf(chosen), "pdf"))
                return "A drawing is printed to a PDF document, whose name must end in .pdf.";
            return RefusalOf(chosen);
        };
        Require(GetSaveFileName(request));
        const WaitCursor hourglass;
        PrintArtwork(imaging, artwork, request.files.front());
    }

    // The drawing is read whole, but what it came from is its only copy: written over, it would be lost.
    std::string RefusalOf(std::string_view chosen) const {
        if (!IsSameFile(chosen, path)) return {};
        return "This is the file that the drawing was read from, and writing over it would lose the drawing. "
               "Choose another name.";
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
