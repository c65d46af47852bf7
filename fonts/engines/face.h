// A face of a font engine. Each engine says how its faces are measured and rendered; what has been measured
// is kept here. Failures are thrown as an EngineMessage, and all codes are 0 to 255.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "fonts/engines/messages.h"
#include "varnholt/fonts.h"

namespace varnholt::fonts {

inline constexpr int16_t kObliqueAngle = -150;

struct FaceData {
    EngineFaceMetrics metrics;
    int first_code = 0;
    int last_code = kCharacterCount - 1;
    std::array<std::optional<CharMetrics>, kCharacterCount> characters;  // Those measured so far.

    // The code that is drawn for a code.
    int Mapped(int code) const {
        return code < first_code || code > last_code ? metrics.default_character : code;
    }
};

// Fills in the slant, the smallest size and the lines of a face whose file does not state them. The ascent
// and the descent must be set.
void EstimateDecorations(MetricWords& metrics, StyleWord style, int16_t line_thickness);

class Face {
  public:
    explicit Face(const FaceRecord& record) : record_(record) {}
    virtual ~Face() = default;

    const FaceRecord& record() const { return record_; }
    const FaceData& Data();
    std::optional<CharMetrics> Character(int code);

    // The bare name of the file, for a face that is found by it.
    virtual std::string_view FileName() const { return {}; }

    // What must be held for as long as a font context is open on the face.
    virtual std::shared_ptr<const void> Open() { return nullptr; }

    // The bytes of a GlyphBitmap or a GlyphOutline, which must not be more than kMostGlyphBytes. The code has
    // been mapped. Only a face with kStyleBitmaps is asked for bitmaps.
    virtual std::string RenderBitmap(int /*code*/, const FontContextRequest& /*size*/) { return {}; }
    virtual std::string RenderOutline(int code) = 0;

    // A message whose text takes a code and the face's name.
    EngineMessage MessageAbout(ReportSite site, uint16_t id, int code) const;

  private:
    virtual FaceData MeasureFace() = 0;

    // For a mapped code that MeasureFace left out.
    virtual std::optional<CharMetrics> MeasureCharacter(int /*code*/) { return std::nullopt; }

    FaceRecord record_;
    std::unique_ptr<FaceData> data_;
};

}  // namespace varnholt::fonts
