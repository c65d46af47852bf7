// The output device context of a DXF export. It turns device points into DXF units with the imaging library's
// matrix routines, and appends an entity for each drawing call. Fills are not written.
#pragma once

#include "output/dxf/document.h"
#include "output/dxf/dxf_options.h"
#include "output/output_context.h"
#include "platform/graphics/dc.h"

namespace varnholt::output::dxf {

class DxfContext final : public OutputContext {
  public:
    DxfContext(const CallerInstance& caller, const ImaEntryTable& imaging)
        : OutputContext(caller), imaging_(imaging) {}

    uint16_t Finish() override;

    int16_t Capability(int16_t index) override;
    void ChangeMapMode(int16_t mode) override { mapping_.mode = mode; }
    int16_t MapMode() override { return mapping_.mode; }
    void ChangeWindow(const POINT* origin, const POINT* extent) override;
    Frame Window() override { return mapping_.window; }

    bool DrawPolyline(Points points) override;
    bool DrawPolygon(Points points) override;
    bool DrawPolyPolygon(Points points, std::span<const int16_t> ring_sizes) override;
    bool DrawRectangle(const RECT& box) override;
    bool DrawTextRun(const TextRun& run) override;

  private:
    // Kept for the caller to read back; it has no effect on the file.
    struct Mapping {
        int16_t mode = MM_ANISOTROPIC;
        Frame window{{0, 0}, {kMaxDeviceCoordinate, kMaxDeviceCoordinate}};
    };

    bool PrepareExport(const ExportSession& session) override;
    void PushState() override { saved_mappings_.push_back(mapping_); }
    void PopState() override;

    void BuildMatrix(const ExportRequest& request);
    void OpenFile(const ExportSession& session);
    std::vector<LineType> LineTypes(const ExportRequest& request) const;
    LineType Scaled(LineType type, float device_units) const;

    WorldPoint2D ToDxf(DevicePoint point) const;
    WorldPoint2D ToDxfSize(DevicePoint size) const;
    double TextHeight(int16_t device_height);

    const Stroke& RealizeStroke();
    void WritePath(Points points, bool closed);

    // The file to write to. Throws while the export has not begun.
    GroupWriter& Out();
    void CheckWritten() const;

    const ImaEntryTable& imaging_;
    DxfOptions options_;
    Matrix3D matrix_;
    Mapping mapping_;
    std::vector<Mapping> saved_mappings_;

    int custom_line_types_ = 0;
    std::optional<PenAttributes> realized_pen_;
    Stroke stroke_;
    std::vector<WorldPoint2D> vertices_;

    std::optional<ReplacingFile> file_;
    std::optional<GroupWriter> out_;
};

}  // namespace varnholt::output::dxf
