#pragma once

#include "core/VertexColumns.h"
#include "core/WeldPlan.h"

// Welding without the merge sort, where the tolerance tests cannot tell it apart from an
// exact comparison. Compared exactly (with -0 equal to +0), the attributes that welding
// compares order the vertices lexicographically. When every two vertices that are
// neighbours in that order and first differ in some component are also told apart by that
// component's tolerance test, in both directions, then so are any two vertices that first
// differ there (rounding y - 1e-4 and y + 1e-4 is monotone in y, and the values between
// two neighbours' values are no closer), and the weld comparison of any two vertices is
// the exact one. The merge sort then sorts stably by the exact keys, and its runs are the
// groups of exactly equal vertices, each headed by its first vertex.
//
// Fills `plan` that way and returns true; returns false, with `plan` untouched, when a
// pair of neighbours is closer than the tolerance, when a compared value is NaN (equal to
// everything), or when the list keeps tangents (whose tests are no exact comparison).
bool findExactRuns(const VertexColumns& vertices, WeldPlan& plan);
