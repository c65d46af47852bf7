/*
 * Keeps a context's world matrix with a stack of saved copies, and converts points through a
 * matrix or through the processor's own mapping. Multiplying, replacing and popping all end in
 * ModifyMatrix, which marks the font dirty. Untyped point arrays go through the projector that
 * their mode selects, while logical and device pixels are left to the processor's slots. A point
 * without an image is reported, but does not fail the call.
 */
#include "imaging/coordinates.h"

#include "imaging/core/matrix.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "pipeline";

using Projector = int (*)(const Matrix3D&, const void*, void*, size_t);

// The mode fixes the point types, and with them the stride of each array. The matrix is applied as
// it is given, whatever direction the mode names; nothing here inverts it.
Projector ProjectorOf(int16_t mode) {
    switch (mode) {
        case kWorld2DToDevice: return ProjectPoints<WorldPoint2D, DevicePoint>;
        case kWorld3DToDevice: return ProjectPoints<WorldPoint3D, DevicePoint>;
        case kDeviceToWorld2D: return ProjectPoints<DevicePoint, WorldPoint2D>;
        case kWorld2DToWorld2D: return ProjectPoints<WorldPoint2D, WorldPoint2D>;
        case kWorld3DToWorld2D: return ProjectPoints<WorldPoint3D, WorldPoint2D>;
        default: return nullptr;
    }
}

template <typename Slot>
bool ConvertPixels(Gdc& gdc, Slot slot, const POINT* source, POINT* destination, int16_t count) {
    // Both conditions are checked before the call, so the processor never sees a negative count.
    if (!gdc.HasPixels() || count < 0) return FailInternally(kModule);
    return gdc.Call(slot, source, destination, count);
}

}  // namespace

bool GetMatrix(Gdc& gdc, Matrix3D& matrix) {
    matrix = gdc.state.matrix;
    return true;
}

bool ModifyMatrix(Gdc& gdc, const Matrix3D& matrix, int16_t mode) {
    switch (mode) {
        case kModifyBefore:
        case kModifyAfter: Multiply(gdc.state.matrix, matrix, mode == kModifyAfter); break;
        case kModifyReplace: gdc.state.matrix = matrix; break;
        // An unknown mode leaves both the matrix and the font state as they were.
        default: return FailInternally(kModule);
    }
    gdc.MarkFontDirty();
    return true;
}

bool ModifyMatrix2D(Gdc& gdc, const Matrix2D& matrix, int16_t mode) {
    return ModifyMatrix(gdc, Embedded(matrix), mode);
}

bool PushMatrix(Gdc& gdc) {
    GdcState& state = gdc.state;
    // A full stack fails without a change. The current matrix stays in force after a push, so the
    // font need not be marked.
    if (state.matrix_depth == state.matrix_stack.size()) return FailInternally(kModule);
    state.matrix_stack[state.matrix_depth++] = state.matrix;
    return true;
}

bool PopMatrix(Gdc& gdc) {
    GdcState& state = gdc.state;
    if (state.matrix_depth == 0) return FailInternally(kModule);
    // Replacing through ModifyMatrix marks the font dirty as well. At depth 2 this restores entry
    // 1 and leaves depth 1.
    return ModifyMatrix(gdc, state.matrix_stack[--state.matrix_depth], kModifyReplace);
}

bool TransformPoints(const Matrix3D& matrix, const void* source, void* destination, int16_t count,
                     int16_t mode) {
    const Projector project = ProjectorOf(mode);
    // Null arrays are accepted only together with a count of 0.
    if (!project || count < 0 || (count > 0 && (!source || !destination))) return FailInternally("matrix");
    ReportLostPoints(project(matrix, source, destination, count));
    return true;
}

bool TransformGdcPoints(Gdc& gdc, const void* source, void* destination, int16_t count, int16_t mode) {
    return TransformPoints(gdc.state.matrix, source, destination, count, mode);
}

bool LogToDev(Gdc& gdc, const POINT* source, POINT* destination, int16_t count) {
    return ConvertPixels(gdc, &OpEntryTable::KTOLogToDev, source, destination, count);
}

bool DevToLog(Gdc& gdc, const POINT* source, POINT* destination, int16_t count) {
    return ConvertPixels(gdc, &OpEntryTable::KTODevToLog, source, destination, count);
}

void ReportLostPoints(int count) {
    for (int i = 0; i < count; ++i) FailInternally("matrix");
}

DevicePoint ToDevice(const Matrix3D& matrix, WorldPoint2D point) {
    DevicePoint device;
    ReportLostPoints(ProjectPoints<WorldPoint2D, DevicePoint>(matrix, &point, &device, 1));
    return device;
}

}  // namespace varnholt::imaging
