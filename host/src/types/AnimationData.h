#pragma once
// What animation curves, characters and clip libraries keep beside their
// plain attributes: the keys of a curve and the character mappings that name
// the attributes a character or a clip animates.

#include "graph/Node.h"

#include <maya/MFnAnimCurve.h>
#include <maya/MTime.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace orvex_host {

// One key of a curve as scene files give it, by logical index.
struct AnimKey {
    bool hasTimeValue = false; // set by .ktv; an index without it is no key
    double input = 0.0;        // the key time in the curve's time unit (or a driven key's input)
    double value = 0.0;        // internal units: centimetres, radians, plain numbers
    // Tangent type codes as scene files write them; -1 when not given, and
    // the key then takes the curve's tangentType.
    int inCode = -1;
    int outCode = -1;
    // Tangent directions (.kix .kiy .kox .koy), which fixed tangents use:
    // x in seconds, y in internal units, whatever units the file uses.
    double inX = 1.0, inY = 0.0, outX = 1.0, outY = 0.0;
};

class AnimCurveData : public Payload {
public:
    // The unit of the key times: the scene's time unit when the keys were
    // read.
    MTime::Unit timeUnit = MTime::kFilm;

    // The key of a logical index, created when missing.
    AnimKey& entry(unsigned index);
    // Room for `count` more entries.
    void reserve(size_t count) {
        indices_.reserve(indices_.size() + count);
        entries_.reserve(entries_.size() + count);
    }
    // Sets a key's time (or input) and value.
    void setKey(unsigned index, double input, double value);

    // The keys that have a time and value, in index order.
    const std::vector<AnimKey>& keys() const;
    // The position in keys() of the key `rank`-th in ascending time (ties
    // in index order).
    size_t keyByTime(size_t rank) const {
        build();
        return byTime_.empty() ? rank : byTime_[rank];
    }

private:
    void build() const {
        if (!built_) {
            rebuild();
        }
    }
    void rebuild() const;
    // Entries by logical index, kept in ascending index (scene files give
    // them in that order, so each is appended).
    std::vector<unsigned> indices_;
    std::vector<AnimKey> entries_;
    // Built on first use: the keys when some entry has no time and value
    // (else the entries are the keys), and their time order when that is
    // not their index order. A curve with tens of thousands of keys, or a
    // scene with tens of thousands of curves, keeps no second copy.
    mutable bool built_ = false;
    mutable bool entriesAreKeys_ = true;
    mutable std::vector<AnimKey> keys_;
    mutable std::vector<size_t> byTime_;
};

// The tangent type a scene-file code stands for. The host's codes:
// 0 global, 1 fixed, 2 linear, 3 flat, 5 step, 6 slow, 7 fast, 9 smooth
// (spline), 10 clamped, 16 plateau, 17 step next, 18 auto; any other code
// reads as the global (default) type.
MFnAnimCurve::TangentType tangentTypeFromCode(long long code);
// The code the host uses for new curves' tangentType attribute: clamped.
constexpr int kDefaultTangentCode = 10;

// One entry of a character mapping: an animated attribute, written as
// "node.attribute", the kind of character member it maps to (0 unitless,
// 1 linear, 2 angular, 3 time) and that member's index.
struct CharacterMappingEntry {
    std::string plug;
    int kind = 0;
    int index = 0;
};
using CharacterMapping = std::vector<CharacterMappingEntry>;

// What a character maps: its members (.am) and the lasting index of each
// member (.cim), which stays with a member when others are removed and is
// the index clip libraries file that member's curves under.
struct MemberMapping {
    CharacterMapping mapping;
    std::vector<int> indexMap;
};

// A character's own member mapping (.am and .cim).
struct CharacterData : Payload {
    MemberMapping members;
};

// A clip library's character data (.cd[c].cm and .cd[c].cim), one element
// per character the library serves, by logical index. Files connect the
// character's .am and .cim to element 0; a library saved without its
// character keeps its own copy there.
struct ClipLibraryData : Payload {
    std::map<unsigned, MemberMapping> characterData;
};

} // namespace orvex_host
