#pragma once

#include "core/BoundingSphere.h"

#include <cstdint>
#include <memory>

// The smallest sphere that holds count points (consecutive x, y, z triples), computed in
// single precision by the move-to-front method with pivoting. The sphere returned holds
// every point with finite coordinates as stored: the distance from its centre, computed in
// double precision from the floats, is at most its radius. No points give the sphere at the
// origin with radius 0.
std::unique_ptr<BoundingSphere> smallestEnclosingSphere(const float* points, uint32_t count);
