// Takes points through a matrix, in double precision and without allocating.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "varnholt/imaging.h"

namespace varnholt::imaging {

// Rounds half away from zero and stays within the device range. NaN becomes 0.
inline int16_t DeviceCoordinate(float value) {
    constexpr double kLimit = kMaxDeviceCoordinate;
    const double limited = std::isnan(value) ? 0 : std::clamp<double>(value, -kLimit, kLimit);
    return static_cast<int16_t>(limited + std::copysign(0.5, limited));
}

class Projection {
  public:
    struct Image {
        double x;
        double y;
    };

    explicit Projection(const Matrix3D& matrix)
        : x_(ColumnOf(matrix, 0)), y_(ColumnOf(matrix, 1)), w_(ColumnOf(matrix, 3)) {}

    template <typename Point>
    Image ImageOf(const Point& point) {
        double w = w_.Times(point);
        if (!(std::abs(w) > kSmallestDivisor)) [[unlikely]] {
            w = std::numeric_limits<float>::min();
            ++lost_points_;
        }
        return {x_.Times(point) / w, y_.Times(point) / w};
    }

    template <typename To, typename From>
    To Map(const From& point) {
        const auto [x, y] = ImageOf(point);
        const WorldPoint2D image{static_cast<float>(x), static_cast<float>(y)};
        if constexpr (std::is_same_v<To, DevicePoint>) {
            return {DeviceCoordinate(image.x), DeviceCoordinate(image.y)};
        } else {
            return image;
        }
    }

    // How many points so far had no image, because they lie in the plane of the eye or are not numbers.
    int lost_points() const { return lost_points_; }

  private:
    static constexpr double kSmallestDivisor = 1e-30;

    struct Column {
        template <typename Point>
        double Times(const Point& point) const {
            if constexpr (std::is_same_v<Point, WorldPoint3D>) {
                return point.x * x + point.y * y + point.z * z + constant;
            } else {
                return point.x * x + point.y * y + constant;
            }
        }

        double x, y, z, constant;
    };

    static Column ColumnOf(const Matrix3D& matrix, int column) {
        return {matrix.m[0][column], matrix.m[1][column], matrix.m[2][column], matrix.m[3][column]};
    }

    Column x_;
    Column y_;
    Column w_;
    int lost_points_ = 0;
};

// Answers the number of lost points. The arrays are taken as bytes, because they may be one and the same.
template <typename From, typename To>
int ProjectPoints(const Matrix3D& matrix, const void* source, void* destination, size_t count) {
    Projection projection(matrix);
    for (size_t i = 0; i < count; ++i) {
        From point;
        std::memcpy(&point, static_cast<const char*>(source) + i * sizeof(From), sizeof(From));
        const To image = projection.Map<To>(point);
        std::memcpy(static_cast<char*>(destination) + i * sizeof(To), &image, sizeof(To));
    }
    return projection.lost_points();
}

}  // namespace varnholt::imaging
