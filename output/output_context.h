// An output device context. The frame keeps its caller, its pen and brush and its export; a processor derives
// from it to say what drawing does. The frame has checked every argument before a virtual function gets it,
// and these fail by answering false or by throwing OutputError.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "output/attributes.h"
#include "output/export_session.h"
#include "output/output_family.h"

namespace varnholt::output {

using Points = std::span<const DevicePoint>;

struct TextRun {
    DevicePoint at;
    std::string_view text;        // Never empty.
    std::span<const int16_t> dx;  // One of each for every character.
    std::span<const int16_t> dy;
    const FaceRecord* face;  // May be null.
    int16_t height;
    int16_t width;
    int16_t escapement;
    COLORREF colour;
};

// An origin and an extent, as of a window or a viewport.
struct Frame {
    POINT origin;
    POINT extent;
};

class OutputContext {
  public:
    explicit OutputContext(const CallerInstance& caller) : caller_(caller), creator_(&caller) {}
    OutputContext(const OutputContext&) = delete;
    OutputContext& operator=(const OutputContext&) = delete;
    virtual ~OutputContext() = default;

    const CallerInstance& caller() const { return caller_; }
    bool BelongsTo(const CallerInstance& instance) const { return &instance == creator_; }
    Attributes& attributes() { return attributes_; }

    // Makes this the context of an export. False when the user declines it.
    bool BeginExport(std::string_view file_name, const ExportRequest& request);

    // Null unless this is the context of an export.
    ExportSession* session() { return session_ ? &*session_ : nullptr; }

    // Keeps the old file in place of an export, if this is one, and the cause to be named when it ends.
    void LoseExport(const OutputError& cause) {
        if (session_) session_->MarkIncomplete(cause);
    }

    void Push();
    void Pop();

    // Completes the output, and gives the answer of KTODestroyODC. Not called for an export that is given up.
    virtual uint16_t Finish() = 0;

    virtual int16_t Capability(int16_t index) = 0;
    virtual void ChangeMapMode(int16_t mode) = 0;
    virtual int16_t MapMode() = 0;
    virtual void ChangeWindow(const POINT* origin, const POINT* extent) = 0;
    virtual Frame Window() = 0;

    virtual bool DrawPolyline(Points points) = 0;
    virtual bool DrawPolygon(Points points) = 0;
    virtual bool DrawPolyPolygon(Points points, std::span<const int16_t> ring_sizes) = 0;
    virtual bool DrawRectangle(const RECT& box) = 0;
    virtual bool DrawTextRun(const TextRun& run) = 0;

  private:
    // Called before anything of the export is shown. False when the user declines it.
    virtual bool PrepareExport(const ExportSession& session) = 0;

    // The processor's own share of a saved state.
    virtual void PushState() = 0;
    virtual void PopState() = 0;

    CallerInstance caller_;  // A copy, since a caller may destroy its instance during a call.
    const CallerInstance* creator_;
    Attributes attributes_;
    std::vector<Attributes> saved_attributes_;
    std::optional<ExportSession> session_;
};

}  // namespace varnholt::output
