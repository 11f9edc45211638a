// The outputs of animation curves and characters.
//
// A curve's output is the curve at its input: curves driven by time take
// the scene's current time (time1.outTime) unless their input is fed by
// something else, driven keys take whatever feeds their input (the driver's
// value, itself evaluated). A character passes on what feeds its value
// attributes to the members they feed.

#include "api/TimeUnits.h"
#include "eval/NodeOutputs.h"
#include "types/StoredCurve.h"

#include <unordered_map>

namespace orvex_host {

namespace {

// The attributes a curve's evaluation reads, found by name once per curve
// type (a scene may hold tens of thousands of curves).
struct CurveAttributes {
    int output, input, tangentType, weighted, preInfinity, postInfinity;
};

const CurveAttributes& curveAttributes(const Node& curve) {
    static std::unordered_map<const NodeType*, CurveAttributes> byType;
    auto known = byType.find(curve.type);
    if (known == byType.end()) {
        const NodeType& t = *curve.type;
        known = byType
                    .emplace(curve.type, CurveAttributes{t.find("output"), t.find("input"),
                                                         t.find("tangentType"), t.find("weightedTangents"),
                                                         t.find("preInfinity"), t.find("postInfinity")})
                    .first;
    }
    return known->second;
}

} // namespace

OutputResult animCurveOutput(PlugEvaluator& evaluator, const Node& curve, const PlugAddress& plug,
                             Value& out) {
    const AnimCurveData* data = curve.payloadAs<AnimCurveData>();
    const CurveAttributes& attrs = curveAttributes(curve);
    if (plug.attr != attrs.output || !data || data->keys().empty()) {
        return OutputResult::Stored; // a curve without keys gives its stored output
    }
    const bool timeInput = isTimeInputCurve(curve.kind());
    const PlugAddress inputPlug{attrs.input, {}};
    Value fed;
    double input = 0.0;
    if (!evaluator.fedValue(curve, inputPlug, fed) || !asDouble(fed, input)) {
        input = timeInput ? evaluator.currentTime() : evaluator.number(curve, inputPlug);
    }
    // Time arrives in the scene's time unit; a driver's value as it is.
    const double atMs = timeInput ? convertTime(input, sceneTimeUnit(evaluator.scene()), MTime::kMilliseconds)
                                  : convertTime(input, keyInputUnit(*data, false), MTime::kMilliseconds);
    StoredCurveSettings settings;
    settings.tangentCode = static_cast<long long>(evaluator.number(curve, {attrs.tangentType, {}}));
    settings.weighted = evaluator.number(curve, {attrs.weighted, {}}) != 0.0;
    settings.preInfinityCode = static_cast<long long>(evaluator.number(curve, {attrs.preInfinity, {}}));
    settings.postInfinityCode = static_cast<long long>(evaluator.number(curve, {attrs.postInfinity, {}}));
    out = evaluateStoredCurve(*data, settings, timeInput, atMs);
    return OutputResult::Computed;
}

namespace {

bool isValueAttribute(const std::string& name) {
    return name == "linearValues" || name == "angularValues" || name == "unitlessValues" ||
           name == "timeValues";
}

// Whether the character plays clips: its clip scheduler's evaluation feeds
// it (clipEvaluate, "cer").
bool playsClips(const PlugEvaluator& evaluator, const Node& character) {
    const int clipEvaluate = character.findAttribute("cer");
    return clipEvaluate >= 0 && evaluator.scene().sourceOf(&character, {clipEvaluate, {}}) != nullptr;
}

} // namespace

// A value attribute fed by a curve or another node passes that on. One that
// nothing feeds holds the character's own value, unless the character plays
// clips: the host then blends its clips into it, which the stand-in does not.
OutputResult characterOutput(PlugEvaluator& evaluator, const Node& character, const PlugAddress& plug,
                             Value& out) {
    if (!isValueAttribute(attrName(character, plug.attr))) {
        return OutputResult::Stored;
    }
    if (evaluator.fedValue(character, plug, out)) {
        return OutputResult::Computed;
    }
    return playsClips(evaluator, character) ? OutputResult::Opaque : OutputResult::Stored;
}

} // namespace orvex_host
