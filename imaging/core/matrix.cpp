/*
 * Builds, combines, inverts and classifies 4x4 matrices for row vectors, with the translation in
 * the last row and the perspective in the last column. The modifying functions change their
 * argument in place, either directly or by assigning a product. Inverse takes its divisor from
 * Determinant and its elements from Cofactor, and gives up when the former finds no usable value.
 * The remaining functions read properties off the elements without changing them.
 */
#include "imaging/core/matrix.h"

#include <cmath>

namespace varnholt::imaging {
namespace {

constexpr double kNegligible = 1e-5;

// A determinant whose terms cancel to less than this part of their sizes is taken for 0.
constexpr double kLeastConditioning = 1e-5;

constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kZ = 2;
constexpr int kW = 3;

// The cyclic order of the three axes, by which cofactors and rotations need no table of signs.
constexpr int Next(int axis, int steps = 1) { return (axis + steps) % 3; }

// Expands the upper left 3x3 part along its first row. The sum is judged against the sizes of its
// own terms, so scale does not matter: a scale of 0.001 on each axis gives 1e-9 / 1e-9 = 1 and is
// accepted.
std::optional<double> Determinant(const Matrix3D& matrix) {
    const auto& m = matrix.m;
    double sum = 0;
    double size = 0;
    for (int i = kX; i <= kZ; ++i) {
        const double even = double{m[kX][i]} * m[kY][Next(i)] * m[kZ][Next(i, 2)];
        const double odd = double{m[kX][i]} * m[kY][Next(i, 2)] * m[kZ][Next(i)];
        sum += even - odd;
        size += std::abs(even) + std::abs(odd);
    }
    if (size > 0 && std::abs(sum / size) >= kLeastConditioning) return sum;
    return std::nullopt;
}

// The cyclic order brings the sign along: for row 0 and column 1 it yields m[1][2] * m[2][0] -
// m[1][0] * m[2][2], which is already the negated minor.
double Cofactor(const Matrix3D& matrix, int row, int column) {
    const float* upper = matrix.m[Next(row)];
    const float* lower = matrix.m[Next(row, 2)];
    return double{upper[Next(column)]} * lower[Next(column, 2)] -
           double{upper[Next(column, 2)]} * lower[Next(column)];
}

// The product of two axes' images on the device.
double Dot(const Matrix3D& matrix, int first, int second) {
    const auto& m = matrix.m;
    return double{m[first][kX]} * m[second][kX] + double{m[first][kY]} * m[second][kY];
}

}  // namespace

Matrix3D operator*(const Matrix3D& first, const Matrix3D& second) {
    // The result is built apart from the operands, so Multiply can assign it to one of them.
    Matrix3D product;
    for (int row = kX; row <= kW; ++row) {
        for (int column = kX; column <= kW; ++column) {
            double sum = 0;
            for (int i = kX; i <= kW; ++i) sum += double{first.m[row][i]} * second.m[i][column];
            product.m[row][column] = sum;
        }
    }
    return product;
}

Matrix3D Embedded(const Matrix2D& matrix) {
    // With row vectors, x becomes a * x + c * y + tx and y becomes b * x + d * y + ty.
    const auto [a, b, c, d, tx, ty] = matrix;
    return {{{a, b, 0, 0}, {c, d, 0, 0}, {0, 0, 1, 0}, {tx, ty, 0, 1}}};
}

Matrix2D PlanarPart(const Matrix3D& matrix) {
    const auto& m = matrix.m;
    return {m[kX][kX], m[kX][kY], m[kY][kX], m[kY][kY], m[kW][kX], m[kW][kY]};
}

void Multiply(Matrix3D& matrix, const Matrix3D& other, bool after) {
    matrix = after ? matrix * other : other * matrix;
}

void Translate(Matrix3D& matrix, float x, float y, float z, bool after) {
    auto& m = matrix.m;
    if (after) {
        m[kW][kX] += x;
        m[kW][kY] += y;
        m[kW][kZ] += z;
        return;
    }
    // A shift that comes first passes through the matrix itself: under an x scale of 2, a shift of
    // 3 moves the image by 6.
    for (int column = kX; column <= kW; ++column)
        m[kW][column] += double{x} * m[kX][column] + double{y} * m[kY][column] + double{z} * m[kZ][column];
}

void Scale(Matrix3D& matrix, float x, float y, float z, bool after) {
    const float factors[] = {x, y, z, 1};
    for (int row = kX; row <= kW; ++row) {
        // Scaling afterwards acts on columns, and so on the translation too; scaling before acts
        // on rows and leaves it alone. With factor 2, a translation of 5 becomes 10 afterwards and
        // stays 5 before.
        for (int column = kX; column <= kW; ++column) matrix.m[row][column] *= factors[after ? column : row];
    }
}

void Rotate(Matrix3D& matrix, Axis axis, float angle) {
    const int from = Next(static_cast<int>(axis));
    const int to = Next(from);
    const double sine = std::sin(double{angle});
    const double cosine = std::cos(double{angle});
    for (auto& row : matrix.m) {
        // Both old values are needed for both results, so they are read before either is written.
        // Around z, a quarter turn takes the row (1, 0) to (0, 1).
        const double u = row[from];
        const double v = row[to];
        row[from] = u * cosine - v * sine;
        row[to] = u * sine + v * cosine;
    }
}

void RotateView(Matrix3D& matrix, float alpha, float beta, float distance) {
    const float sa = std::sin(alpha);
    const float ca = std::cos(alpha);
    const float sb = std::sin(beta);
    const float cb = std::cos(beta);
    // Alpha turns about the z axis and beta tilts away from it. The world's origin lands at z =
    // distance, and the point at that distance along (ca * sb, sa * sb, cb) lands at 0, where the
    // eye is.
    const Matrix3D view{
        {{-sa, -ca * cb, -ca * sb, 0}, {ca, -sa * cb, -sa * sb, 0}, {0, sb, -cb, 0}, {0, 0, distance, 1}}};
    matrix = view * matrix;
}

void Perspective(Matrix3D& matrix, float eye_distance) {
    Matrix3D projection;
    // Makes w equal to z / eye_distance, by which x and y are later divided: at distance 2, a
    // point at z = 4 has w = 2 and appears at half its size.
    projection.m[kZ][kW] = 1 / eye_distance;
    projection.m[kW][kW] = 0;
    matrix = projection * matrix;
}

std::optional<Matrix3D> Inverse(const Matrix3D& matrix) {
    const std::optional<double> determinant = Determinant(matrix);
    if (!determinant) return std::nullopt;
    Matrix3D inverse;
    for (int column = kX; column <= kZ; ++column) {
        double shift = 0;
        for (int row = kX; row <= kZ; ++row) {
            const double element = Cofactor(matrix, column, row) / *determinant;
            inverse.m[row][column] = element;
            // Gathers the inverse's translation, the old one taken backwards through the inverted
            // part: a scale of 2 with a shift of 6 gives 0.5 and -3.
            shift -= matrix.m[kW][row] * element;
        }
        inverse.m[kW][column] = shift;
    }
    return inverse;
}

bool HasPerspective(const Matrix3D& matrix) {
    const auto& m = matrix.m;
    return m[kX][kW] != 0 || m[kY][kW] != 0 || m[kZ][kW] != 0 || m[kW][kW] != 1;
}

bool MatrixIsGeneral(const Matrix3D& matrix) {
    return HasPerspective(matrix) || std::abs(Dot(matrix, kX, kY)) > kNegligible;
}

bool IsAxisAligned(const Matrix3D& matrix) {
    const auto& m = matrix.m;
    return m[kX][kY] == 0 && m[kY][kX] == 0 && m[kZ][kX] == 0 && m[kZ][kY] == 0;
}

bool IsMirrored(const Matrix3D& matrix) {
    // Under perspective the first two rows also hold a share of the device's origin, which says nothing about
    // the side that is seen. The slope of the projected point leaves that out.
    const auto& m = matrix.m;
    // The numerator of the quotient rule for a device coordinate along a world axis, taken at the
    // origin. The denominator is a square common to all four slopes, so the comparison can do
    // without it.
    const auto slope = [&](int of, int along) {
        return double{m[along][of]} * m[kW][kW] - double{m[kW][of]} * m[along][kW];
    };
    return slope(kX, kX) * slope(kY, kY) < slope(kY, kX) * slope(kX, kY);
}

double MatrixXAngle(const Matrix3D& matrix) {
    const double x = matrix.m[kX][kX];
    const double y = matrix.m[kX][kY];
    // An x axis whose image has practically no length gets angle 0, not the direction of rounding
    // noise.
    return std::abs(x) > kNegligible || std::abs(y) > kNegligible ? std::atan2(y, x) : 0;
}

double MatrixAspect(const Matrix3D& matrix) {
    const double across = Dot(matrix, kX, kX);
    // Lengths are compared as squares, and the root is taken once: images of lengths 2 and 6 give
    // sqrt(36 / 4) = 3. The substitute avoids dividing by 0 when the x axis vanishes.
    return std::sqrt(Dot(matrix, kY, kY) / (across > 0 ? across : kNegligible));
}

}  // namespace varnholt::imaging
