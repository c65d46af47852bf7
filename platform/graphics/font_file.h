// Inside the platform layer: one face of a font file, as FreeType reads it.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/glyphs.h"

struct FT_FaceRec_;

namespace platform {

// Output units for each unit of the design.
struct FontScale {
    double x = 1;
    double y = 1;
};

struct FaceDesign {
    // What gives the face a logical font's height and width. A height of 0 keeps the design's size.
    FontScale ScaleFor(double height, double width) const;
    OUTLINETEXTMETRIC MetricsAt(FontScale scale) const;

    int em = 0;
    uint8_t char_set = ANSI_CHARSET;
    uint8_t pitch_and_family = 0;
    OUTLINETEXTMETRIC metrics;
};

class FontFile {
  public:
    // Null when the file cannot be read or has no outlines.
    static std::unique_ptr<FontFile> Open(const std::string& path, int index);

    const FaceDesign& design() const { return design_; }

    // Nothing for a damaged glyph.
    std::optional<int> Advance(uint8_t code, FontScale scale) const;
    std::optional<GLYPHMETRICS> Measure(uint8_t code, FontScale scale) const;
    std::optional<std::vector<OutlineContour>> Outline(uint8_t code, FontScale scale) const;

  private:
    struct Closer {
        void operator()(FT_FaceRec_* face) const;
    };

    explicit FontFile(FT_FaceRec_* face);

    // The face's missing glyph, 0, when it has none for the code.
    uint32_t GlyphOf(uint8_t code) const;

    std::unique_ptr<FT_FaceRec_, Closer> face_;
    FaceDesign design_;
};

// Of the listed faces with the font's name, the nearest in slant and weight. Null when there is none or its
// file cannot be read.
std::shared_ptr<const FontFile> OpenInstalledFace(const LOGFONT& font);

}  // namespace platform
