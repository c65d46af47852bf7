// From world coordinates to the device: a context's matrix and its stack, and the processor's mapping.
#pragma once

#include "imaging/core/point_buffer.h"
#include "imaging/core/projection.h"
#include "imaging/gdc.h"

namespace varnholt::imaging {

bool GetMatrix(Gdc& gdc, Matrix3D& matrix);
bool ModifyMatrix(Gdc& gdc, const Matrix3D& matrix, int16_t mode);
bool ModifyMatrix2D(Gdc& gdc, const Matrix2D& matrix, int16_t mode);
bool PushMatrix(Gdc& gdc);
bool PopMatrix(Gdc& gdc);

bool TransformPoints(const Matrix3D& matrix, const void* source, void* destination, int16_t count,
                     int16_t mode);
bool TransformGdcPoints(Gdc& gdc, const void* source, void* destination, int16_t count, int16_t mode);

bool LogToDev(Gdc& gdc, const POINT* source, POINT* destination, int16_t count);
bool DevToLog(Gdc& gdc, const POINT* source, POINT* destination, int16_t count);

// One internal error for each point that has no image.
void ReportLostPoints(int count);

template <typename Points>
PointBuffer ToDevice(const Matrix3D& matrix, const Points& world) {
    using Point = std::ranges::range_value_t<Points>;
    PointBuffer device(world.size());
    ReportLostPoints(ProjectPoints<Point, DevicePoint>(matrix, world.data(), device.data(), world.size()));
    return device;
}

DevicePoint ToDevice(const Matrix3D& matrix, WorldPoint2D point);

// Draws world points with the function that draws device points, unless they are more than the limit.
template <typename Point, size_t kLimit, bool (*kDraw)(Gdc&, DevicePoints)>
bool InWorld(Gdc& gdc, const Point* points, int16_t count) {
    const size_t size = static_cast<uint16_t>(count);
    if (size > kLimit) return Fail("pipeline", kTooManyPoints);
    if (!points && size > 0) return FailInternally("pipeline");
    return kDraw(gdc, ToDevice(gdc.state.matrix, std::span(points, size)).points());
}

}  // namespace varnholt::imaging
