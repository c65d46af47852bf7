/*
 * Works in two steps: AlbersSetup derives once what depends only on the parameters, and
 * AlbersInverse then applies those constants to the points in place. LatitudeOf approximates the
 * latitude, which has no closed form on the ellipsoid. Angles stay in radians until the final
 * division by kRadiansPerDegree.
 */
#include "graphicsimport/dlg/albers.h"

#include <cmath>

namespace varnholt::graphicsimport::dlg {
namespace {

constexpr double kPoleLatitude = 90;

double Square(double value) { return value * value; }

double MSquared(double e2, double latitude) {
    return Square(std::cos(latitude)) / (1 - e2 * Square(std::sin(latitude)));
}

double Q(double e, double e2, double sine) {
    // An eccentricity of 0 makes this 0 / 0, and the NaN reaches rho0, so AlbersSetup answers
    // nothing for a sphere.
    return (1 - e2) * (sine / (1 - e2 * Square(sine)) - std::log((1 - e * sine) / (1 + e * sine)) / (2 * e));
}

// Starts from the sphere's latitude and refines it once.
double LatitudeOf(const AlbersConstants& c, double q) {
    const double sine = q / 2;
    // This also keeps the cosine that the step divides by away from 0.
    if (std::abs(sine) >= 1) return std::copysign(kPoleLatitude, sine);
    const double estimate = std::asin(sine);
    // One Newton step: the error in q over the slope of Q at the estimate. Near a pole the slope
    // is close to 0 and the step can overshoot, hence the clamp.
    const double step =
        Square(1 - c.e2 * Square(sine)) / (2 * std::cos(estimate)) * (q - Q(c.e, c.e2, sine)) / (1 - c.e2);
    return std::clamp((estimate + step) / kRadiansPerDegree, -kPoleLatitude, kPoleLatitude);
}

}  // namespace

double PackedDmsToRadians(double packed) {
    // Adding 0.5 rounds to the nearest whole, so a product that falls just short isn't one too
    // low. 29030000 gives 29 degrees, then 30 minutes from the remaining 30000, so 29.5 degrees.
    const double degrees = std::trunc(std::abs(packed) * 0.000001 + 0.5);
    const double rest = std::abs(packed) - degrees * 1000000;
    const double minutes = std::trunc(rest * 0.001 + 0.5);
    const double seconds = rest - minutes * 1000;
    const double angle = (seconds / 3600 + minutes / 60 + degrees) * kRadiansPerDegree;
    return packed < 0 ? -angle : angle;
}

std::optional<AlbersConstants> AlbersSetup(const AlbersParameters& parameters) {
    const double a = parameters.semi_major_axis;
    const double e2 = parameters.eccentricity_squared;
    const double e = std::sqrt(e2);
    const auto q = [&](double latitude) { return Q(e, e2, std::sin(latitude)); };
    const double first = parameters.first_parallel;
    const double second = parameters.second_parallel;

    // Equal parallels give 0 / 0 here. Parallels equally far north and south of the equator give
    // 0, by which rho0 then divides. Either way rho0 isn't finite.
    const double n = (MSquared(e2, first) - MSquared(e2, second)) / (q(second) - q(first));
    const double k = MSquared(e2, first) + n * q(first);
    const double rho0 = a / n * std::sqrt(k - n * q(parameters.origin_latitude));

    // A fault in any other constant shows in rho0.
    if (!std::isfinite(rho0) || !std::isnormal(Square(a))) return std::nullopt;
    return AlbersConstants{.a2 = Square(a),
                           .e = e,
                           .e2 = e2,
                           .lambda0 = parameters.central_meridian,
                           .false_easting = parameters.false_easting,
                           .false_northing = parameters.false_northing,
                           .n = n,
                           .k = k,
                           .rho0 = rho0};
}

void AlbersInverse(const AlbersConstants& constants, std::span<DrawingPoint> points) {
    const double n = constants.n;
    for (DrawingPoint& point : points) {
        const double dx = point.x - constants.false_easting;
        const double dy = constants.rho0 - (point.y - constants.false_northing);
        // With n below 0, rho0 is negative too, so both signs are turned to measure the angle from
        // the central meridian.
        const double theta = n < 0 ? std::atan2(-dx, -dy) : std::atan2(dx, dy);
        const double q = (constants.k - (Square(dx) + Square(dy)) * Square(n) / constants.a2) / n;
        point = {(constants.lambda0 + theta / n) / kRadiansPerDegree, LatitudeOf(constants, q)};
    }
}

}  // namespace varnholt::graphicsimport::dlg
