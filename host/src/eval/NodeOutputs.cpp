// Which nodes' plugs evaluation computes, which it takes as plain data and
// which the host computes in ways the stand-in does not follow.

#include "eval/NodeOutputs.h"

#include <algorithm>
#include <unordered_map>

namespace orvex_host {

namespace {

// Node kinds the host computes by solving or simulating (constraints, IK
// handles, deformers, rigid bodies): whatever they feed reads as stored.
bool solvedKind(Kind kind) {
    static const Kind kSolved[] = {Kind::Constraint,  Kind::IkHandle,     Kind::HikIKEffector,
                                   Kind::HikEffector, Kind::GeometryFilt, Kind::RigidSolver,
                                   Kind::Rigid,       Kind::Nucleus};
    return std::any_of(std::begin(kSolved), std::end(kSolved), [&](Kind k) { return kindIs(kind, k); });
}

// Materials and textures compute their "out..." plugs (outColor, outAlpha,
// outTransparency...) when rendered; their other plugs are plain data.
bool shadingOutput(const Node& node, int attr) {
    static const Kind kShading[] = {Kind::Lambert,    Kind::SurfaceShader, Kind::Texture2d,
                                    Kind::TextureEnv, Kind::Bump,          Kind::LayeredTexture};
    const bool shading =
        std::any_of(std::begin(kShading), std::end(kShading), [&](Kind k) { return kindIs(node.kind(), k); });
    return shading && node.attribute(attr).longName.compare(0, 3, "out") == 0;
}

// The utility computation of a type, found by its name once per type.
OutputCompute utilityOutputOf(const NodeType& type) {
    static std::unordered_map<const NodeType*, OutputCompute> byType;
    auto known = byType.find(&type);
    if (known == byType.end()) {
        known = byType.emplace(&type, utilityOutput(type.name)).first;
    }
    return known->second;
}

} // namespace

OutputResult opaqueOutput(PlugEvaluator&, const Node&, const PlugAddress&, Value&) {
    return OutputResult::Opaque;
}

OutputCompute outputComputeFor(const Scene& scene, const Node& node, const PlugAddress& plug) {
    if (kindIs(node.kind(), Kind::AnimCurve)) {
        return animCurveOutput;
    }
    if (node.kind() == Kind::Character) {
        return characterOutput;
    }
    if (OutputCompute utility = utilityOutputOf(*node.type)) {
        return utility;
    }
    // Attributes a node of a type the host does not model was given by the
    // file are its own (expressions, motion paths, plug-in nodes): unknown
    // computations. The attributes it shares with its modelled base (a
    // plug-in transform's translate) are plain data.
    const bool unknownOwn = node.attribute(plug.attr).placeholder && !scene.writtenTypeName(&node).empty();
    if (unknownOwn || solvedKind(node.kind()) || shadingOutput(node, plug.attr)) {
        return opaqueOutput;
    }
    return nullptr;
}

const std::string& attrName(const Node& node, int attr) {
    return node.attribute(attr).longName;
}

const std::string& parentName(const Node& node, int attr) {
    static const std::string kNone;
    const int parent = node.attribute(attr).parent;
    return parent < 0 ? kNone : node.attribute(parent).longName;
}

size_t childPlace(const Node& node, int attr) {
    const int parent = node.attribute(attr).parent;
    if (parent < 0) {
        return 0;
    }
    const std::vector<int>& children = node.attribute(parent).children;
    return static_cast<size_t>(std::find(children.begin(), children.end(), attr) - children.begin());
}

int childOf(const Node& node, const char* compound, size_t place) {
    const int attr = node.findAttribute(compound);
    if (attr < 0 || place >= node.attribute(attr).children.size()) {
        return -1;
    }
    return node.attribute(attr).children[place];
}

} // namespace orvex_host
