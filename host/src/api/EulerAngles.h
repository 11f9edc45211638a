#pragma once
// Euler angles of a rotation matrix, in the host's conventions.

#include <maya/MEulerRotation.h>
#include <maya/MQuaternion.h>

#include <array>

namespace orvex_host {

// A rotation as a column-vector matrix, [row][column]: the transpose of the
// host's row-vector matrix.
using RotationMatrix = std::array<std::array<double, 3>, 3>;

// The angles (radians, order XYZ) of the rotation C = Rz · Ry · Rx.
MEulerRotation eulerXYZ(const RotationMatrix& c);
// The column-vector matrix of a rotation.
RotationMatrix rotationMatrix(const MQuaternion& rotation);
// The angles of a rotation in the given order (the inverse of
// MEulerRotation::asQuaternion).
MEulerRotation eulerInOrder(const MQuaternion& rotation, MEulerRotation::RotationOrder order);

} // namespace orvex_host
