#pragma once

#include "core/BuilderVertex.h"
#include "core/PointVertices.h"
#include "core/TriangleSet.h"
#include "core/VertexColumns.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Turns a mesh given as separate triangle corners into an IndexedTriangleSet: corners that
// are equal within a tolerance are merged into shared vertices, and the triangles are
// grouped into one subset per material.
//
// Use: reserveTriangles; reserveCorners when the mesh's flags are known before its
// corners (the builder then keeps only the attributes they switch on); per triangle three
// addVertex and one addTriangle naming those vertices; setFlags; computeTangents when the
// flags request tangents; weldVertices; createIndexedTriangleSet. Every index in a
// triangle must name an added vertex.
//
// Corners of one mesh point with the same attributes may share one vertex instead: per
// triangle corner addCornerVertex, whose number the triangle names (use addVertex or
// addCornerVertex in one builder, not both). Everything then comes out as if each corner
// had had a vertex of its own: a big mesh holds about one vertex a point instead of six.
class TriangleSetBuilder {
public:
    // A material run: index of its first triangle and its number of triangles.
    using MaterialRun = std::pair<uint32_t, uint32_t>;

    void reserveTriangles(uint32_t count);
    // Makes room for count corners and, before the first addVertex, keeps only the
    // attributes that flags switch on (tangents with VertexTangentsRequested): every other
    // field of the vertices added must be zero. A big mesh then holds a few bytes a corner
    // instead of a whole BuilderVertex.
    void reserveCorners(size_t count, uint32_t flags);
    void addVertex(const BuilderVertex& vertex) { vertices.push_back(vertex); }
    // The number of a vertex added before for `point` with the same bits in every kept
    // attribute, or of `vertex` added now. A builder that keeps tangents (computed per
    // corner) adds every vertex.
    uint32_t addCornerVertex(const BuilderVertex& vertex, uint32_t point);
    void addTriangle(const BuilderTriangle& triangle) { triangles.push_back(triangle); }
    void setFlags(uint32_t flags) { formatFlags = flags; }

    // Fills every vertex's tangent from positions, normals and UV set 0.
    void computeTangents();
    // Merges vertices equal under core/WeldRules.h and renumbers the triangles. A merged
    // vertex keeps the attributes of the first vertex of its run in weld order, with the
    // tangent directions of the run summed; kept vertices stay in their order.
    void weldVertices();
    // Sorts the triangles by material, then by their vertex indices, and returns the runs
    // of equal material in order.
    std::vector<MaterialRun> buildSubsets();
    // A new set (owned by the caller) with the vertices, the sorted triangles and one
    // subset per material run. Skin weights are scaled to sum to 1.
    std::unique_ptr<IndexedTriangleSet> createIndexedTriangleSet();

    VertexColumns vertices;
    std::vector<BuilderTriangle> triangles;
    uint32_t formatFlags = 0;

private:
    // Gives every corner a vertex of its own where corners share vertices.
    void spreadSharedVertices();

    PointVertices pointVertices_;
    bool shared_ = false; // some vertex serves more than one corner
};
