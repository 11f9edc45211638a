#include "geometry/MeshData.h"

#include "geometry/ComputedNormals.h"
#include "geometry/DeformerChain.h"
#include "graph/Scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvex_host {

namespace {

bool isSet(const CornerNormalList& stored, uint32_t corner) {
    if (corner >= stored.size()) {
        return false;
    }
    const MFloatVector& n = stored[corner];
    return n.x < kUnsetNormal && n.y < kUnsetNormal && n.z < kUnsetNormal;
}

} // namespace

void MeshData::point(int vertex, double out[3]) const {
    size_t i = 3 * static_cast<size_t>(vertex);
    if (vertex < 0 || i + 2 >= points.size()) {
        out[0] = out[1] = out[2] = 0.0;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        out[k] = double(points[i + k]) + (i + k < offsets.size() ? double(offsets[i + k]) : 0.0);
    }
}

uint32_t MeshData::outerLoopSize(uint32_t face) const {
    if (!holeStarts.empty()) {
        auto it = holeStarts.find(face);
        if (it != holeStarts.end() && !it->second.empty()) {
            return it->second.front();
        }
    }
    return faceSize(face);
}

std::vector<uint32_t> MeshData::loopStarts(uint32_t face) const {
    std::vector<uint32_t> loops;
    loopStarts(face, loops);
    return loops;
}

void MeshData::loopStarts(uint32_t face, std::vector<uint32_t>& loops) const {
    loops.clear();
    loops.push_back(0);
    if (holeStarts.empty()) {
        return;
    }
    auto it = holeStarts.find(face);
    if (it != holeStarts.end()) {
        loops.insert(loops.end(), it->second.begin(), it->second.end());
    }
}

namespace {

template <class Set>
const Set* findSet(const std::map<unsigned, Set>& sets, const std::string* name, const std::string& current) {
    if (sets.empty()) {
        return nullptr;
    }
    const std::string& wanted = name ? *name : current;
    for (const auto& entry : sets) {
        if (entry.second.name == wanted) {
            return &entry.second;
        }
    }
    return name ? nullptr : &sets.begin()->second;
}

} // namespace

const UvSetData* MeshData::findUvSet(const std::string* name, const std::string& current) const {
    return findSet(uvSets, name, current);
}

const ColorSetData* MeshData::findColorSet(const std::string* name, const std::string& current) const {
    return findSet(colorSets, name, current);
}

std::string currentSetName(const Node* mesh, const char* attribute) {
    int attr = mesh->findAttribute(attribute);
    const Value* v = attr < 0 ? nullptr : mesh->value({attr, {}});
    const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
    return text ? *text : std::string();
}

CornerNormalList& MeshData::writableStoredNormals() {
    if (storedNormals.use_count() > 1) {
        storedNormals = std::make_shared<CornerNormalList>(*storedNormals);
    }
    return *storedNormals;
}

std::shared_ptr<const CornerNormalList> MeshData::cornerNormals(NormalWeighting weighting) const {
    std::shared_ptr<const CornerNormalList>& cached = normals_[static_cast<size_t>(weighting)];
    if (cached) {
        return cached;
    }
    const uint32_t corners = cornerCount();
    const CornerNormalList& stored = *storedNormals;
    bool allStored = stored.size() == corners;
    for (uint32_t c = 0; c < corners && allStored; ++c) {
        allStored = isSet(stored, c);
    }
    if (allStored) {
        cached = storedNormals; // the file locks every normal: nothing to compute or copy
        return cached;
    }
    auto computed = std::make_shared<CornerNormalList>();
    computeCornerNormals(*this, weighting, *computed);
    for (uint32_t c = 0; c < corners; ++c) {
        if (isSet(stored, c)) {
            (*computed)[c] = stored[c];
        }
    }
    cached = std::move(computed);
    return cached;
}

NormalWeighting normalWeighting(const Node* mesh) {
    int attr = mesh->findAttribute("vertexNormalMethod");
    if (attr < 0) {
        return NormalWeighting::AngleAndArea;
    }
    const Value* stored = mesh->value({attr, {}});
    double method = 0.0;
    if (!stored || !asDouble(*stored, method) || method < 0.0 || method >= double(kNormalWeightings)) {
        asDouble(currentDefault(mesh->attribute(attr)), method);
    }
    return static_cast<NormalWeighting>(static_cast<int>(method));
}

const MeshData* meshGeometry(const Scene& scene, const Node* mesh) {
    // A chain of deformers ends at a mesh; a cycle or a chain through nodes
    // that are not deformers ends the search with the mesh's own (empty) data.
    const Node* current = mesh;
    for (int guard = 0; current && guard < 64; ++guard) {
        const MeshData* data = current->payloadAs<MeshData>();
        if (!data) {
            return nullptr;
        }
        if (data->storesGeometry()) {
            return data;
        }
        const Node* upstream = upstreamGeometrySource(scene, current);
        if (!upstream) {
            return data;
        }
        current = upstream;
    }
    return mesh->payloadAs<MeshData>();
}

bool builtByModellingHistory(const Scene& scene, const Node* mesh) {
    const int inMesh = mesh->findAttribute("inMesh");
    if (inMesh < 0 || !scene.sourceOf(mesh, {inMesh, {}})) {
        return false;
    }
    const MeshData* geometry = meshGeometry(scene, mesh);
    return !geometry || !geometry->storesGeometry();
}

} // namespace orvex_host
