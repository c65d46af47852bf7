// Realises a context's font: matches the face, sizes it for the device and chooses how to draw it.
#pragma once

#include "imaging/core/text_layout.h"
#include "imaging/gdc.h"

namespace varnholt::imaging {

enum class TextPath { kNative, kEntities, kBitmaps, kOutlines };

// It never changes, so saved states share it.
struct RealizedFont {
    int16_t face_index = 0;
    FaceRecord face;
    FaceMetrics metrics;
    FontSize size;
    TextPath path = TextPath::kOutlines;
    std::unique_ptr<FontContext, BOOL (*)(FontContext*)> context{nullptr, nullptr};
};

// The face that new contexts ask for. Nothing when the typeface manager has none.
const std::optional<FaceRecord>& DefaultFace(const TypeManager& manager);

// The context's text state as it comes out at the origin of a matrix. Null when that fails.
std::shared_ptr<const RealizedFont> RealizeFont(const Gdc& gdc, const Matrix3D& matrix);

// The same for the current matrix, realised only when it is dirty.
std::shared_ptr<const RealizedFont> CurrentFont(Gdc& gdc);

int16_t GetFaceCount();
bool GetFace(int16_t index, FaceRecord& face);

}  // namespace varnholt::imaging
