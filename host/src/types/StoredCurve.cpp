// The keys of a curve node as evaluation reads them.

#include "types/StoredCurve.h"

#include "api/TimeUnits.h"
#include "types/AnimCurveEvaluation.h"

namespace orvex_host {

namespace {

// The keys of a curve node in ascending input, as evaluation reads them.
class StoredKeys : public CurveKeys {
public:
    StoredKeys(const AnimCurveData& data, MFnAnimCurve::TangentType curveType, MTime::Unit inputUnit)
        : data_(data), curveType_(curveType), msPerInput_(convertTime(1.0, inputUnit, MTime::kMilliseconds)) {
    }
    size_t size() const override { return data_.keys().size(); }
    CurveKey at(size_t index) const override {
        const AnimKey& stored = data_.keys()[data_.keyByTime(index)];
        CurveKey key;
        key.time = stored.input * msPerInput_; // as convertTime gives it, to the bit
        key.value = stored.value;
        key.inType = resolve(stored.inCode);
        key.outType = resolve(stored.outCode);
        key.inX = stored.inX;
        key.inY = stored.inY;
        key.outX = stored.outX;
        key.outY = stored.outY;
        return key;
    }

private:
    // A key's own type; the curve's for a key without one or with the
    // global type; clamped, the host's default, when the curve's own is no
    // type either.
    MFnAnimCurve::TangentType resolve(int code) const {
        MFnAnimCurve::TangentType type = code >= 0 ? tangentTypeFromCode(code) : MFnAnimCurve::kTangentGlobal;
        if (type == MFnAnimCurve::kTangentGlobal) {
            type = curveType_;
        }
        return type == MFnAnimCurve::kTangentGlobal ? MFnAnimCurve::kTangentClamped : type;
    }

    const AnimCurveData& data_;
    MFnAnimCurve::TangentType curveType_;
    double msPerInput_;
};

} // namespace

bool isTimeInputCurve(Kind kind) {
    return kind == Kind::AnimCurveTimeToDistance || kind == Kind::AnimCurveTimeToAngular ||
           kind == Kind::AnimCurveTimeToUnitless || kind == Kind::AnimCurveTimeToTime;
}

MFnAnimCurve::InfinityType infinityTypeFromCode(long long code) {
    switch (code) {
    case MFnAnimCurve::kLinear:
    case MFnAnimCurve::kCycle:
    case MFnAnimCurve::kCycleRelative:
    case MFnAnimCurve::kOscillate:
        return static_cast<MFnAnimCurve::InfinityType>(code);
    default:
        return MFnAnimCurve::kConstant;
    }
}

MTime::Unit keyInputUnit(const AnimCurveData& data, bool timeInput) {
    return timeInput ? data.timeUnit : MTime::kSeconds;
}

double evaluateStoredCurve(const AnimCurveData& data, const StoredCurveSettings& settings, bool timeInput,
                           double atMs) {
    CurveSettings curve;
    curve.weighted = settings.weighted;
    curve.preInfinity = infinityTypeFromCode(settings.preInfinityCode);
    curve.postInfinity = infinityTypeFromCode(settings.postInfinityCode);
    const StoredKeys keys(data, tangentTypeFromCode(settings.tangentCode), keyInputUnit(data, timeInput));
    return evaluateCurve(keys, curve, atMs);
}

} // namespace orvex_host
