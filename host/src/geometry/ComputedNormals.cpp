#include "geometry/ComputedNormals.h"
#include "geometry/PolygonTriangulation.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace orvex_host {

namespace {

// Union-find over corners: corners that share a vertex and meet across a smooth edge end up
// in one group, which gets one normal. Every corner points to one before it (or to itself),
// so that the groups can be numbered in place, in order of their first corner.
class CornerGroups {
public:
    explicit CornerGroups(size_t count) {
        parent_.reserve(count);
        for (size_t c = 0; c < count; ++c) {
            parent_.push_back(static_cast<uint32_t>(c));
        }
    }

    void join(uint32_t a, uint32_t b) {
        a = root(a);
        b = root(b);
        if (a < b) {
            parent_[b] = a;
        } else if (b < a) {
            parent_[a] = b;
        }
    }

    // Turns every corner's entry into the number of its group and returns the group count.
    // Walking up: a corner's parent comes before it, so its parent already points to its root
    // (first pass) or holds the root's group number (second pass).
    uint32_t numberGroups() {
        for (uint32_t& parent : parent_) {
            parent = parent_[parent];
        }
        uint32_t count = 0;
        for (size_t c = 0; c < parent_.size(); ++c) {
            const uint32_t root = parent_[c];
            parent_[c] = root == c ? count++ : parent_[root];
        }
        return count;
    }
    uint32_t group(uint32_t corner) const { return parent_[corner]; }

private:
    uint32_t root(uint32_t c) {
        while (parent_[c] != c) {
            parent_[c] = parent_[parent_[c]];
            c = parent_[c];
        }
        return c;
    }

    std::vector<uint32_t> parent_;
};

// One face's loops and the points of its corners, taken from the mesh once for the face's
// normal and all its corners' angles.
class FaceCorners {
public:
    void load(const MeshData& mesh, uint32_t face, bool withPoints) {
        first_ = mesh.faceStart[face];
        count_ = mesh.faceSize(face);
        outerCount_ = mesh.outerLoopSize(face);
        if (mesh.holeStarts.empty()) {
            loops_.assign(1, 0);
        } else {
            mesh.loopStarts(face, loops_);
        }
        if (withPoints) {
            points_.resize(3 * size_t(count_));
            for (uint32_t i = 0; i < count_; ++i) {
                mesh.point(mesh.cornerVertex[first_ + i], &points_[3 * size_t(i)]);
            }
        }
    }

    uint32_t first() const { return first_; }
    uint32_t count() const { return count_; }

    // The places in the face before and after `local` in its loop (outer loop or hole).
    void neighbours(uint32_t local, uint32_t& previous, uint32_t& next) const {
        uint32_t loopBegin = 0, loopEnd = count_;
        for (size_t l = 0; l < loops_.size(); ++l) {
            if (local >= loops_[l]) {
                loopBegin = loops_[l];
                loopEnd = l + 1 < loops_.size() ? loops_[l + 1] : count_;
            }
        }
        next = local + 1 < loopEnd ? local + 1 : loopBegin;
        previous = local > loopBegin ? local - 1 : loopEnd - 1;
    }

    // The face's normal scaled by twice its area (Newell's method over the outer loop).
    void areaNormal(double out[3]) const {
        out[0] = out[1] = out[2] = 0.0;
        for (uint32_t i = 0; i < outerCount_; ++i) {
            const double* a = point(i);
            const double* b = point(static_cast<uint32_t>(nextInLoop(i, outerCount_)));
            out[0] += (a[1] - b[1]) * (a[2] + b[2]);
            out[1] += (a[2] - b[2]) * (a[0] + b[0]);
            out[2] += (a[0] - b[0]) * (a[1] + b[1]);
        }
    }

    // The angle at a corner between the edges to its neighbours in the loop, from 0 to pi.
    // How the host weights a reflex corner of a concave polygon is not documented; this
    // takes the angle between the edges, as for any other.
    double angle(uint32_t local) const {
        uint32_t previous = 0, next = 0;
        neighbours(local, previous, next);
        const double* p = point(local);
        const double* a = point(previous);
        const double* b = point(next);
        double u[3], v[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = a[k] - p[k];
            v[k] = b[k] - p[k];
        }
        double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
        return std::atan2(sine, u[0] * v[0] + u[1] * v[1] + u[2] * v[2]);
    }

private:
    const double* point(uint32_t local) const { return &points_[3 * size_t(local)]; }

    uint32_t first_ = 0;
    uint32_t count_ = 0;
    uint32_t outerCount_ = 0;
    std::vector<uint32_t> loops_;
    std::vector<double> points_; // x, y, z per corner
};

// Where a smooth edge was first met: the corner that starts it there and the corner after
// that one in its loop.
struct EdgeUse {
    uint32_t corner = kUnused;
    uint32_t next = 0;
    static constexpr uint32_t kUnused = 0xFFFFFFFFu;
};

// Groups of corners that share one normal: corners that share a vertex and meet across a
// smooth edge that two faces share (a third face on the edge meets the first).
CornerGroups smoothGroups(const MeshData& mesh) {
    CornerGroups groups(mesh.cornerCount());
    std::vector<EdgeUse> firstUse(mesh.edges.size());
    FaceCorners face;
    for (uint32_t f = 0; f < mesh.faceCount(); ++f) {
        face.load(mesh, f, false);
        for (uint32_t local = 0; local < face.count(); ++local) {
            const uint32_t c = face.first() + local;
            const int written = mesh.cornerEdge[c];
            const size_t edge = static_cast<size_t>(written < 0 ? -(written + 1) : written);
            if (edge >= mesh.edges.size() || !mesh.edges[edge].smooth) {
                continue;
            }
            uint32_t unused = 0, nextLocal = 0;
            face.neighbours(local, unused, nextLocal);
            const uint32_t next = face.first() + nextLocal;
            EdgeUse& first = firstUse[edge];
            if (first.corner == EdgeUse::kUnused) {
                first = EdgeUse{c, next};
                continue;
            }
            for (uint32_t a : {c, next}) {
                for (uint32_t b : {first.corner, first.next}) {
                    if (mesh.cornerVertex[a] == mesh.cornerVertex[b]) {
                        groups.join(a, b);
                    }
                }
            }
        }
    }
    return groups;
}

// The face's normal scaled as the weighting asks for all its corners: unit length, or (for
// area weighting) twice the face's area. Angle weighting scales it further per corner.
void weightedFaceNormal(const FaceCorners& face, bool byArea, double n[3]) {
    face.areaNormal(n);
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!byArea && length > 0.0) {
        for (int k = 0; k < 3; ++k) {
            n[k] /= length;
        }
    }
}

} // namespace

void computeCornerNormals(const MeshData& mesh, NormalWeighting weighting, CornerNormalList& normals) {
    // Sums are kept per group, not per corner, and no per-face or per-corner table is kept
    // beside the groups: a big mesh has millions of corners, and every array here is fresh
    // memory. Each group sums its corners' contributions in corner order.
    CornerGroups groups = smoothGroups(mesh);
    const uint32_t groupCount = groups.numberGroups();
    const bool byArea = weighting == NormalWeighting::Area || weighting == NormalWeighting::AngleAndArea;
    const bool byAngle = weighting == NormalWeighting::Angle || weighting == NormalWeighting::AngleAndArea;
    std::vector<double> sums(3 * size_t(groupCount), 0.0);
    FaceCorners face;
    for (uint32_t f = 0; f < mesh.faceCount(); ++f) {
        face.load(mesh, f, true);
        double faceNormal[3];
        weightedFaceNormal(face, byArea, faceNormal);
        for (uint32_t local = 0; local < face.count(); ++local) {
            const double scale = byAngle ? face.angle(local) : 1.0;
            double* sum = &sums[3 * size_t(groups.group(face.first() + local))];
            for (int k = 0; k < 3; ++k) {
                sum[k] += scale * faceNormal[k];
            }
        }
    }
    // Each group's sum made unit length once, for all its corners.
    for (size_t g = 0; g < groupCount; ++g) {
        double* sum = &sums[3 * g];
        const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        for (int k = 0; k < 3; ++k) {
            sum[k] = length > 0.0 ? sum[k] / length : 0.0;
        }
    }
    const uint32_t corners = mesh.cornerCount();
    normals.clear();
    normals.reserve(corners);
    for (uint32_t c = 0; c < corners; ++c) {
        const double* unit = &sums[3 * size_t(groups.group(c))];
        normals.push_back(MFloatVector(static_cast<float>(unit[0]), static_cast<float>(unit[1]),
                                       static_cast<float>(unit[2])));
    }
}

} // namespace orvex_host
