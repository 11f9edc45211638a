// Quaternion and Euler maths in the host's conventions, and the parts of a
// transformation.
//
// The host composes rotations as its row-vector matrices do: (a * b) turns
// by a first and then by b, so the matrix of a * b is matrix(a) · matrix(b).
// In the usual column-vector (Hamilton) terms, a * b is b ⊗ a.

#include "api/Access.h"
#include "api/EulerAngles.h"

#include <maya/MEulerRotation.h>
#include <maya/MQuaternion.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>

namespace {

MQuaternion axisRotation(int axis, double angle) {
    double s = std::sin(angle * 0.5);
    double c = std::cos(angle * 0.5);
    MQuaternion q(0.0, 0.0, 0.0, c);
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
}

// The axes of each rotation order, in the order they are applied.
const int kOrderAxes[6][3] = {
    {0, 1, 2}, // kXYZ
    {1, 2, 0}, // kYZX
    {2, 0, 1}, // kZXY
    {0, 2, 1}, // kXZY
    {1, 0, 2}, // kYXZ
    {2, 1, 0}, // kZYX
};

// -0 reads as 0, so that a zero angle never prints with a sign.
double unsigned0(double angle) {
    return angle + 0.0;
}

void setStatus(MStatus* status) {
    if (status) {
        *status = MS::kSuccess;
    }
}

} // namespace

const MQuaternion MQuaternion::identity;

MQuaternion MQuaternion::operator*(const MQuaternion& o) const {
    // Hamilton product o ⊗ this.
    return MQuaternion(o.w * x + o.x * w + o.y * z - o.z * y, //
                       o.w * y - o.x * z + o.y * w + o.z * x, //
                       o.w * z + o.x * y - o.y * x + o.z * w, //
                       o.w * w - o.x * x - o.y * y - o.z * z);
}

MQuaternion& MQuaternion::operator*=(const MQuaternion& other) {
    *this = *this * other;
    return *this;
}

// Decomposes in the order XYZ (the quaternion need not have unit length).
MEulerRotation MQuaternion::asEulerRotation() const {
    return orvex_host::eulerXYZ(orvex_host::rotationMatrix(*this));
}

MQuaternion MEulerRotation::asQuaternion() const {
    const double angles[3] = {x, y, z};
    const int* axes = kOrderAxes[order >= kXYZ && order <= kZYX ? order : kXYZ];
    MQuaternion q;
    for (int i = 0; i < 3; ++i) {
        q = q * axisRotation(axes[i], angles[axes[i]]);
    }
    return q;
}

MVector MTransformationMatrix::translation(MSpace::Space, MStatus* status) const {
    setStatus(status);
    return MVector(translate_[0], translate_[1], translate_[2]);
}

MStatus MTransformationMatrix::getRotation(double rotation[3], RotationOrder& order) const {
    for (int i = 0; i < 3; ++i) {
        rotation[i] = rotate_[i];
    }
    order = order_;
    return MS::kSuccess;
}

MEulerRotation MTransformationMatrix::eulerRotation(MStatus* status) const {
    setStatus(status);
    return MEulerRotation(rotate_[0], rotate_[1], rotate_[2],
                          static_cast<MEulerRotation::RotationOrder>(order_ - kXYZ));
}

MQuaternion MTransformationMatrix::rotationOrientation(MStatus* status) const {
    setStatus(status);
    return rotateAxis_;
}

MStatus MTransformationMatrix::getScale(double scale[3], MSpace::Space) const {
    for (int i = 0; i < 3; ++i) {
        scale[i] = scale_[i];
    }
    return MS::kSuccess;
}

namespace orvex_host {

// The column-vector matrix of the rotation (the quaternion need not have
// unit length).
RotationMatrix rotationMatrix(const MQuaternion& q) {
    const double norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const double s = norm > 0.0 ? 2.0 / norm : 0.0;
    return {{
        {1.0 - s * (q.y * q.y + q.z * q.z), s * (q.x * q.y - q.w * q.z), s * (q.x * q.z + q.w * q.y)},
        {s * (q.x * q.y + q.w * q.z), 1.0 - s * (q.x * q.x + q.z * q.z), s * (q.y * q.z - q.w * q.x)},
        {s * (q.x * q.z - q.w * q.y), s * (q.y * q.z + q.w * q.x), 1.0 - s * (q.x * q.x + q.y * q.y)},
    }};
}

// Relabelling the axes so that the order's axes become X, Y and Z turns the
// rotation into one of order XYZ; an odd relabelling (XZY, YXZ, ZYX) also
// turns every angle's sign.
MEulerRotation eulerInOrder(const MQuaternion& rotation, MEulerRotation::RotationOrder order) {
    const int* axes = kOrderAxes[order >= MEulerRotation::kXYZ && order <= MEulerRotation::kZYX ? order : 0];
    const RotationMatrix c = rotationMatrix(rotation);
    RotationMatrix relabelled;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            relabelled[a][b] = c[axes[a]][axes[b]];
        }
    }
    const double sign = order >= MEulerRotation::kXZY ? -1.0 : 1.0;
    const MEulerRotation xyz = eulerXYZ(relabelled);
    double angles[3];
    angles[axes[0]] = unsigned0(sign * xyz.x);
    angles[axes[1]] = unsigned0(sign * xyz.y);
    angles[axes[2]] = unsigned0(sign * xyz.z);
    return MEulerRotation(angles[0], angles[1], angles[2], order);
}

// With C = Rz · Ry · Rx, y = asin(-C[2][0]) lies in [-pi/2, pi/2] and x and z
// in (-pi, pi]; at y = ±pi/2 the whole remaining turn goes to x.
MEulerRotation eulerXYZ(const RotationMatrix& c) {
    double cosY = std::sqrt(c[0][0] * c[0][0] + c[1][0] * c[1][0]);
    double ry = std::atan2(-c[2][0], cosY);
    double rx, rz;
    if (cosY > 1e-12) {
        rx = std::atan2(c[2][1], c[2][2]);
        rz = std::atan2(c[1][0], c[0][0]);
    } else {
        rx = std::atan2(-c[1][2], c[1][1]);
        rz = 0.0;
    }
    return MEulerRotation(unsigned0(rx), unsigned0(ry), unsigned0(rz), MEulerRotation::kXYZ);
}

MTransformationMatrix ObjectAccess::transformation(const TransformData& data) {
    MTransformationMatrix m;
    for (int i = 0; i < 3; ++i) {
        m.translate_[i] = data.translate[i];
        m.rotate_[i] = data.rotate[i];
        m.scale_[i] = data.scale[i];
    }
    int order = data.rotateOrder >= 0 && data.rotateOrder <= 5 ? data.rotateOrder : 0;
    m.order_ = static_cast<MTransformationMatrix::RotationOrder>(MTransformationMatrix::kXYZ + order);
    m.rotateAxis_ =
        MQuaternion(data.rotateAxis[0], data.rotateAxis[1], data.rotateAxis[2], data.rotateAxis[3]);
    return m;
}

} // namespace orvex_host
