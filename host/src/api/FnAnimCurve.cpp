// MFnAnimCurve over the keys a curve node keeps; evaluation follows the
// host's (types/AnimCurveEvaluation.h).

#include "api/Access.h"
#include "api/FnReads.h"
#include "api/TimeUnits.h"
#include "types/StoredCurve.h"

#include <maya/MFnAnimCurve.h>

using namespace orvex_host;

namespace {

const AnimCurveData* curveData(const MObject& object) {
    Node* node = ObjectAccess::node(object);
    return node ? node->payloadAs<AnimCurveData>() : nullptr;
}

// The key of an index, or null.
const AnimKey* keyAt(const MObject& object, unsigned int index) {
    const AnimCurveData* data = curveData(object);
    return data && index < data->keys().size() ? &data->keys()[index] : nullptr;
}

// A key's own code, or the curve's tangentType.
MFnAnimCurve::TangentType tangentType(const MFnAnimCurve& curve, int code) {
    return tangentTypeFromCode(
        code >= 0 ? code : readNamedValue(curve, "tangentType", kDefaultTangentCode, nullptr));
}

} // namespace

MFnAnimCurve::MFnAnimCurve(const MObject& object, MStatus* status) {
    attachFunctionSet(*this, object, status);
}

MFnAnimCurve::AnimCurveType MFnAnimCurve::animCurveType(MStatus* status) const {
    reportStatus(status, attached());
    switch (ObjectAccess::kind(obj())) {
    case Kind::AnimCurveTimeToAngular:
        return kAnimCurveTA;
    case Kind::AnimCurveTimeToDistance:
        return kAnimCurveTL;
    case Kind::AnimCurveTimeToTime:
        return kAnimCurveTT;
    case Kind::AnimCurveTimeToUnitless:
        return kAnimCurveTU;
    case Kind::AnimCurveUnitlessToAngular:
        return kAnimCurveUA;
    case Kind::AnimCurveUnitlessToDistance:
        return kAnimCurveUL;
    case Kind::AnimCurveUnitlessToTime:
        return kAnimCurveUT;
    case Kind::AnimCurveUnitlessToUnitless:
        return kAnimCurveUU;
    default:
        return kAnimCurveUnknown;
    }
}

bool MFnAnimCurve::isTimeInput(MStatus* status) const {
    reportStatus(status, attached());
    return isTimeInputCurve(ObjectAccess::kind(obj()));
}

bool MFnAnimCurve::isWeighted(MStatus* status) const {
    reportStatus(status, attached());
    return attached() && readNamedValue(*this, "weightedTangents", false, nullptr);
}

MFnAnimCurve::InfinityType MFnAnimCurve::preInfinityType(MStatus* status) const {
    reportStatus(status, attached());
    return infinityTypeFromCode(readNamedValue(*this, "preInfinity", 0, nullptr));
}

MFnAnimCurve::InfinityType MFnAnimCurve::postInfinityType(MStatus* status) const {
    reportStatus(status, attached());
    return infinityTypeFromCode(readNamedValue(*this, "postInfinity", 0, nullptr));
}

unsigned int MFnAnimCurve::numKeys(MStatus* status) const {
    const AnimCurveData* data = curveData(obj());
    reportStatus(status, data != nullptr);
    return data ? static_cast<unsigned int>(data->keys().size()) : 0;
}

MTime MFnAnimCurve::time(unsigned int index, MStatus* status) const {
    const AnimKey* key = keyAt(obj(), index);
    // A driven key's input is no time: it is handed out as a time in the
    // curve's unit, with failure.
    reportStatus(status, key && isTimeInputCurve(ObjectAccess::kind(obj())));
    return key ? MTime(key->input, curveData(obj())->timeUnit) : MTime(0.0, MTime::uiUnit());
}

double MFnAnimCurve::value(unsigned int index, MStatus* status) const {
    const AnimKey* key = keyAt(obj(), index);
    reportStatus(status, key != nullptr);
    return key ? key->value : 0.0;
}

MFnAnimCurve::TangentType MFnAnimCurve::inTangentType(unsigned int index, MStatus* status) const {
    const AnimKey* key = keyAt(obj(), index);
    reportStatus(status, key != nullptr);
    return key ? tangentType(*this, key->inCode) : kTangentGlobal;
}

MFnAnimCurve::TangentType MFnAnimCurve::outTangentType(unsigned int index, MStatus* status) const {
    const AnimKey* key = keyAt(obj(), index);
    reportStatus(status, key != nullptr);
    return key ? tangentType(*this, key->outCode) : kTangentGlobal;
}

MStatus MFnAnimCurve::evaluate(const MTime& atTime, double& result) const {
    const AnimCurveData* data = curveData(obj());
    if (!data || data->keys().empty() || !isTimeInputCurve(ObjectAccess::kind(obj()))) {
        return MS::kFailure;
    }
    StoredCurveSettings settings;
    settings.tangentCode = readNamedValue(*this, "tangentType", kDefaultTangentCode, nullptr);
    settings.weighted = isWeighted();
    settings.preInfinityCode = readNamedValue(*this, "preInfinity", 0, nullptr);
    settings.postInfinityCode = readNamedValue(*this, "postInfinity", 0, nullptr);
    result = evaluateStoredCurve(*data, settings, true, atTime.as(MTime::kMilliseconds));
    return MS::kSuccess;
}

double MFnAnimCurve::evaluate(const MTime& atTime, MStatus* status) const {
    double result = 0.0;
    MStatus s = evaluate(atTime, result);
    if (status) {
        *status = s;
    }
    return result;
}
