/*
 * Measures a face and its characters on first use and keeps the results, so that later calls read
 * them from data_.
 */
#include "fonts/engines/face.h"

#include "runtime/format_text.h"
#include "runtime/module.h"

namespace varnholt::fonts {

void EstimateDecorations(MetricWords& metrics, StyleWord style, int16_t line_thickness) {
    constexpr int16_t kSmallestSize = 5;
    metrics.italic_angle = style & kStyleItalic ? kObliqueAngle : 0;
    metrics.smallest_size = kSmallestSize;
    metrics.strike_out_thickness = line_thickness;
    metrics.strike_out_position = static_cast<int16_t>(metrics.ascent / 3);
    metrics.underline_thickness = line_thickness;
    // A descent of 200 gives -100, halfway down the descent.
    metrics.underline_position = static_cast<int16_t>(metrics.descent / -2);
}

const FaceData& Face::Data() {
    if (!data_) {
        // If MeasureFace throws, data_ stays null and the next call measures again.
        data_ = std::make_unique<FaceData>(MeasureFace());
        data_->metrics.oblique_angle = kObliqueAngle;
    }
    return *data_;
}

std::optional<CharMetrics> Face::Character(int code) {
    const int mapped = Data().Mapped(code);
    std::optional<CharMetrics>& known = data_->characters[mapped];
    // A character that could not be measured stays empty and is tried again on each call.
    if (!known) known = MeasureCharacter(mapped);
    return known;
}

EngineMessage Face::MessageAbout(ReportSite site, uint16_t id, int code) const {
    return {site, id, FormatText(LoadModuleString(id), code, record_.name)};
}

}  // namespace varnholt::fonts
