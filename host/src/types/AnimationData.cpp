// Keys of animation curves and the tangent codes of scene files.

#include "types/AnimationData.h"

#include <algorithm>
#include <iterator>

namespace orvex_host {

AnimKey& AnimCurveData::entry(unsigned index) {
    built_ = false;
    if (indices_.empty() || indices_.back() < index) {
        indices_.push_back(index);
        entries_.emplace_back();
        return entries_.back();
    }
    auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
    const auto position = at - indices_.begin();
    if (*at != index) {
        indices_.insert(at, index);
        entries_.insert(entries_.begin() + position, AnimKey());
    }
    return entries_[static_cast<size_t>(position)];
}

void AnimCurveData::setKey(unsigned index, double input, double value) {
    AnimKey& key = entry(index);
    key.hasTimeValue = true;
    key.input = input;
    key.value = value;
}

const std::vector<AnimKey>& AnimCurveData::keys() const {
    build();
    return entriesAreKeys_ ? entries_ : keys_;
}

void AnimCurveData::rebuild() const {
    entriesAreKeys_ =
        std::all_of(entries_.begin(), entries_.end(), [](const AnimKey& k) { return k.hasTimeValue; });
    keys_.clear();
    if (!entriesAreKeys_) {
        std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(keys_),
                     [](const AnimKey& k) { return k.hasTimeValue; });
    }
    // Scene files keep keys in ascending time; a file that does not still
    // evaluates by time.
    const std::vector<AnimKey>& all = entriesAreKeys_ ? entries_ : keys_;
    auto earlier = [&all](size_t a, size_t b) { return all[a].input < all[b].input; };
    byTime_.clear();
    if (!std::is_sorted(all.begin(), all.end(),
                        [](const AnimKey& a, const AnimKey& b) { return a.input < b.input; })) {
        byTime_.resize(all.size());
        for (size_t i = 0; i < byTime_.size(); ++i) {
            byTime_[i] = i;
        }
        std::stable_sort(byTime_.begin(), byTime_.end(), earlier);
    }
    built_ = true;
}

MFnAnimCurve::TangentType tangentTypeFromCode(long long code) {
    switch (code) {
    case 1:
        return MFnAnimCurve::kTangentFixed;
    case 2:
        return MFnAnimCurve::kTangentLinear;
    case 3:
        return MFnAnimCurve::kTangentFlat;
    case 5:
        return MFnAnimCurve::kTangentStep;
    case 6:
        return MFnAnimCurve::kTangentSlow;
    case 7:
        return MFnAnimCurve::kTangentFast;
    case 9:
        return MFnAnimCurve::kTangentSmooth;
    case 10:
        return MFnAnimCurve::kTangentClamped;
    case 16:
        return MFnAnimCurve::kTangentPlateau;
    case 17:
        return MFnAnimCurve::kTangentStepNext;
    case 18:
        return MFnAnimCurve::kTangentAuto;
    default:
        return MFnAnimCurve::kTangentGlobal;
    }
}

} // namespace orvex_host
