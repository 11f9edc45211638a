#pragma once
// The normals the host computes for a mesh's corners where the file stores none.

#include "geometry/MeshData.h"

namespace orvex_host {

// One normal per corner: the normals of the faces around the corner's vertex, weighted as
// asked, summed across smooth edges and split at hard ones, and made unit length (zero where
// they cancel).
void computeCornerNormals(const MeshData& mesh, NormalWeighting weighting, CornerNormalList& normals);

} // namespace orvex_host
