// An output device context over a device context of the platform, which it owns for its whole life.
#pragma once

#include "output/gdi/drawing_tools.h"
#include "output/output_context.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/metafile.h"
#include "platform/windowing/painting.h"

namespace varnholt::output::gdi {

class GdiContext final : public OutputContext {
  public:
    GdiContext(const CallerInstance& caller, OdcKind kind, HWND window)
        : OutputContext(caller), kind_(kind), window_(window) {}

    // Without Finish, no file is written.
    ~GdiContext() override;

    // Takes over the device context, and throws OutputError when there is none.
    void SetUp(HDC dc);
    PAINTSTRUCT& paint() { return paint_; }
    HDC dc() const { return dc_; }

    uint16_t Finish() override;

    int16_t Capability(int16_t index) override;
    void ChangeMapMode(int16_t mode) override { SetMapMode(dc_, mode); }
    int16_t MapMode() override { return static_cast<int16_t>(GetMapMode(dc_)); }
    void ChangeWindow(const POINT* origin, const POINT* extent) override;
    Frame Window() override { return {GetWindowOrg(dc_), GetWindowExt(dc_)}; }

    bool DrawPolyline(Points points) override;
    bool DrawPolygon(Points points) override;
    bool DrawPolyPolygon(Points points, std::span<const int16_t> ring_sizes) override;
    bool DrawRectangle(const RECT& box) override;
    bool DrawTextRun(const TextRun& run) override;
    bool DrawDib(POINT at, POINT source_origin, const Dib& dib, uint32_t operation);

    // Realises the pen and the brush, and answers the box that makes a figure include its right and bottom
    // edges.
    RECT PrepareFigure(const RECT& box);

  private:
    bool PrepareExport(const ExportSession& /*session*/) override { return true; }
    void PushState() override;
    void PopState() override;

    bool IsRealDevice() const { return kind_ != OdcKind::kMetafile && kind_ != OdcKind::kFile; }
    void Realize();
    uint16_t ReleaseDevice();
    HMETAFILE CloseRecording();
    uint16_t WriteFile();

    OdcKind kind_;
    HWND window_;
    PAINTSTRUCT paint_;
    HDC dc_{};
    DrawingTools tools_;
    std::vector<DrawingTools> saved_tools_;
};

}  // namespace varnholt::output::gdi
