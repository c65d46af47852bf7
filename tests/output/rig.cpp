/*
 * Sets up the imaging library with one output processor, and opens contexts on a file, printer,
 * metafile or bitmap for the tests to draw on. Each opening method stores its context in `odc`,
 * and Close has to empty that before the next one is opened.
 */
#include "tests/output/rig.h"

#include "platform/graphics/drawing.h"
#include "tests/support/bytes.h"

namespace varnholt::test {
namespace {

// The owner window has to be there before an instance is made.
const TestHost& WithOwner(TestHost& host) {
    host.Owner();
    return host;
}

}  // namespace

std::string SmallBitmap() {
    // Rows are stored bottom first and padded to 4 bytes, so the zero is the lower row. In 0xF0
    // the four high bits are the left pixels, in the second colour, white.
    return Bytes(BITMAPINFOHEADER{.biWidth = 8, .biHeight = 2, .biBitCount = 1}, RGBQUAD{},
                 RGBQUAD{255, 255, 255}, uint32_t{0}, uint32_t{0xF0});
}

OutputRig::OutputRig(const char* library_name)
    : op(WithOwner(host), PackageFile(library_name), kOutputProcessorExport, kOutputProcessorVersion) {
    if (!Start()) throw std::runtime_error("The imaging library does not start");
    request.owner = host.Owner();
    request.gdc = ima.IMACreateWindowGDC(HWND{}, kNativeProcessor, 0);
    // Discards messages from starting up, so a test sees its own.
    Reported();
}

OutputRig::~OutputRig() {
    if (odc) Close();
    ima.IMADestroyGDC(request.gdc);
}

bool OutputRig::OpenFile(const std::string& options) {
    request.options = options.c_str();
    odc = op->KTOCreateFileODC(op.instance.get(), path.c_str(), &request, &ima, &table);
    // The pointer is good only as long as the caller's string.
    request.options = nullptr;
    return odc;
}

bool OutputRig::OpenPrinter(const DEVMODE* mode) {
    odc = op->KTOCreatePrinterODC(op.instance.get(), "", "", path.c_str(), mode, &ima, &table);
    return odc;
}

bool OutputRig::OpenMetafile() {
    odc = op->KTOCreateMetafileODC(op.instance.get(), &ima, &table);
    return odc;
}

bool OutputRig::OpenBitmap(int width, int height) {
    const ODC screen = op->KTOCreateWindowODC(op.instance.get(), HWND{}, &ima, &table);
    odc = op->KTOCreateBitmapODC(op.instance.get(), screen, &ima, &table);
    // The screen context serves only as the model for the new one.
    op->KTODestroyODC(screen);
    bitmap_ = GdiObject(CreateBitmap(width, height, false));
    const HDC dc = op->KTOGetWindowsDC(odc);
    return SelectObject(dc, bitmap_.get()) &&
           FillRect(dc, {0, 0, width, height}, GetStockObject(WHITE_BRUSH));
}

BOOL OutputRig::Text(OpTextEntry* entry, POINT at, std::string_view text, POINT advance, int16_t height,
                     int16_t escapement) const {
    // One advance for each character; the entry takes y before x.
    const std::vector<int16_t> dx(text.size(), advance.x);
    const std::vector<int16_t> dy(text.size(), advance.y);
    return entry(odc, at.y, at.x, dx.data(), dy.data(), text.data(), text.size(), &face, height, 0,
                 escapement, RGB(255, 0, 0));
}

}  // namespace varnholt::test
