// pairBlend: blends two translations and two rotations by its weight
// (0 gives the first input, 1 the second). Each translate channel and the
// rotation may instead take the first or the second input alone
// (translateXMode... and rotateMode: 0 blend, 1 input 1, 2 input 2).
// Rotations blend angle by angle (rotInterpolation 0, Euler) or as
// quaternions along the shorter arc, read back in the node's rotateOrder
// (1, quaternion).

#include "api/EulerAngles.h"
#include "eval/NodeOutputs.h"

#include <cmath>

namespace orvex_host {

namespace {

double channel(PlugEvaluator& evaluator, const Node& node, const char* compound, size_t place) {
    const int attr = childOf(node, compound, place);
    return attr < 0 ? 0.0 : evaluator.number(node, {attr, {}});
}

// Input 1 or 2 alone, or their blend.
double pick(int mode, double first, double second, double weight) {
    return mode == 1 ? first : mode == 2 ? second : first + (second - first) * weight;
}

MQuaternion slerp(MQuaternion a, MQuaternion b, double t) {
    double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0.0) {
        b = MQuaternion(-b.x, -b.y, -b.z, -b.w);
        dot = -dot;
    }
    double wa = 1.0 - t, wb = t;
    if (dot < 0.9999) {
        const double angle = std::acos(dot);
        wa = std::sin(wa * angle) / std::sin(angle);
        wb = std::sin(wb * angle) / std::sin(angle);
    }
    return MQuaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

double blendedRotation(PlugEvaluator& evaluator, const Node& node, size_t axis, double weight) {
    const double first = channel(evaluator, node, "inRotate1", axis);
    const double second = channel(evaluator, node, "inRotate2", axis);
    const int mode = static_cast<int>(evaluator.number(node, "rotateMode"));
    if (mode != 0 || evaluator.number(node, "rotInterpolation") == 0.0) {
        return pick(mode, first, second, weight);
    }
    int order = static_cast<int>(evaluator.number(node, "rotateOrder"));
    const auto ro = static_cast<MEulerRotation::RotationOrder>(order >= 0 && order <= 5 ? order : 0);
    MEulerRotation a(0, 0, 0, ro), b(0, 0, 0, ro);
    double* as[3] = {&a.x, &a.y, &a.z};
    double* bs[3] = {&b.x, &b.y, &b.z};
    for (size_t i = 0; i < 3; ++i) {
        *as[i] = channel(evaluator, node, "inRotate1", i);
        *bs[i] = channel(evaluator, node, "inRotate2", i);
    }
    const MEulerRotation blended = eulerInOrder(slerp(a.asQuaternion(), b.asQuaternion(), weight), ro);
    return axis == 0 ? blended.x : axis == 1 ? blended.y : blended.z;
}

} // namespace

OutputResult pairBlendOutput(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug,
                             Value& out) {
    const std::string& parent = parentName(node, plug.attr);
    const size_t axis = childPlace(node, plug.attr);
    if ((parent != "outTranslate" && parent != "outRotate") || axis > 2) {
        return OutputResult::Stored;
    }
    const double weight = evaluator.number(node, "weight");
    if (parent == "outRotate") {
        out = blendedRotation(evaluator, node, axis, weight);
        return OutputResult::Computed;
    }
    static const char* const kModes[] = {"translateXMode", "translateYMode", "translateZMode"};
    out = pick(static_cast<int>(evaluator.number(node, kModes[axis])),
               channel(evaluator, node, "inTranslate1", axis), channel(evaluator, node, "inTranslate2", axis),
               weight);
    return OutputResult::Computed;
}

} // namespace orvex_host
