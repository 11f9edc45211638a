#pragma once
// Evaluating the keys a curve node stores, with the settings its attributes
// give: shared by MFnAnimCurve::evaluate and by the evaluation of plugs that
// a curve feeds, so that both give the same value.

#include "graph/Kind.h"
#include "types/AnimationData.h"

#include <maya/MFnAnimCurve.h>
#include <maya/MTime.h>

namespace orvex_host {

// Whether curves of the kind are driven by time (TL, TA, TU, TT) rather than
// by a driver's value (driven keys: UL, UA, UU, UT).
bool isTimeInputCurve(Kind kind);

// A curve node's settings as scene files write them.
struct StoredCurveSettings {
    long long tangentCode = kDefaultTangentCode; // tangentType
    bool weighted = true;                        // weightedTangents
    long long preInfinityCode = 0;               // preInfinity
    long long postInfinityCode = 0;              // postInfinity
};

// Scene files number infinities as the API does; 2 and unknown numbers read
// as constant.
MFnAnimCurve::InfinityType infinityTypeFromCode(long long code);

// The curve's value at `atMs`, the input in milliseconds: the time for
// curves driven by time; for driven keys, the driver's value read in
// keyInputUnit. The keys must not be empty.
double evaluateStoredCurve(const AnimCurveData& data, const StoredCurveSettings& settings, bool timeInput,
                           double atMs);

// The unit evaluation reads the key inputs in: the unit the key times were
// written in for curves driven by time; for driven keys, whose inputs are
// plain numbers, seconds, so that a stored tangent's x (seconds on time
// curves; on driven keys, as we read the host, input units) lines up with
// the key spacing.
MTime::Unit keyInputUnit(const AnimCurveData& data, bool timeInput);

} // namespace orvex_host
