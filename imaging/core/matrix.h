// Products, inverses and properties of the matrices. They act on row vectors: `a * b` applies a first.
#pragma once

#include <optional>

#include "varnholt/imaging.h"

namespace varnholt::imaging {

Matrix3D operator*(const Matrix3D& first, const Matrix3D& second);

// The same transform of x and y, with z left alone; and the part of a matrix that acts within that plane.
Matrix3D Embedded(const Matrix2D& matrix);
Matrix2D PlanarPart(const Matrix3D& matrix);

void Multiply(Matrix3D& matrix, const Matrix3D& other, bool after);
void Translate(Matrix3D& matrix, float x, float y, float z, bool after);
void Scale(Matrix3D& matrix, float x, float y, float z, bool after);

enum class Axis { kX, kY, kZ };

// The rotation acts after the matrix, the view and the perspective before it.
void Rotate(Matrix3D& matrix, Axis axis, float angle);
void RotateView(Matrix3D& matrix, float alpha, float beta, float distance);
void Perspective(Matrix3D& matrix, float eye_distance);

// Of the affine part. Nothing when that is singular, or too nearly so.
std::optional<Matrix3D> Inverse(const Matrix3D& matrix);

bool HasPerspective(const Matrix3D& matrix);

// Whether the matrix has perspective, or turns the x and y axes into lines that are not perpendicular.
bool MatrixIsGeneral(const Matrix3D& matrix);

// Whether a box with sides along the axes stays one.
bool IsAxisAligned(const Matrix3D& matrix);

// Whether the xy plane is seen mirrored at its origin, as when the world's y points up.
bool IsMirrored(const Matrix3D& matrix);

// The direction of the x axis's image, and the length of the y axis's image over that of the x axis's.
double MatrixXAngle(const Matrix3D& matrix);
double MatrixAspect(const Matrix3D& matrix);

}  // namespace varnholt::imaging
