// The inverse Albers equal-area conic projection on the ellipsoid, after Snyder's "Map Projections: A Working
// Manual".
#pragma once

#include <optional>
#include <span>

#include "varnholt/import.h"

namespace varnholt::graphicsimport::dlg {

// Somewhat less than pi / 180. Angles go into radians and come back by this same factor.
inline constexpr double kRadiansPerDegree = 0.017453292;

// In the order of the file's header and of the begin record. Angles are in radians.
struct AlbersParameters {
    double semi_major_axis = 0;
    double eccentricity_squared = 0;
    double first_parallel = 0;
    double second_parallel = 0;
    double central_meridian = 0;
    double origin_latitude = 0;
    double false_easting = 0;
    double false_northing = 0;
};

// Named as in Snyder's formulas, but for `k`, which is his C.
struct AlbersConstants {
    double a2;
    double e;
    double e2;
    double lambda0;
    double false_easting;
    double false_northing;
    double n;
    double k;
    double rho0;
};

// For an angle of the form DDDMMMSSS.SS.
double PackedDmsToRadians(double packed);

// Nothing when the parameters describe no projection.
std::optional<AlbersConstants> AlbersSetup(const AlbersParameters& parameters);

// Turns each point into its longitude and latitude in degrees. One beyond a pole lands on that pole.
void AlbersInverse(const AlbersConstants& constants, std::span<DrawingPoint> points);

}  // namespace varnholt::graphicsimport::dlg
