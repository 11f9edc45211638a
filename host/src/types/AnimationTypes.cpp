// Node types for animation curves, characters, clip libraries, clip
// schedulers and clips.
//
// How the host ties them together (following the connections scene files
// write):
// - A character's source clips live in its clip library. Files link the two
//   twice: the character's member mapping feeds the library's character
//   data (character.am -> library.cd[0].cm, character.cim ->
//   library.cd[0].cim), and the library's clip function reaches the
//   character through its clip scheduler (library.cf -> scheduler.cfr,
//   scheduler.ce -> character.cer).
// - The clip in the library's sourceClip[k] (animClip.cl -> library.sc[k])
//   owns the curves on clipEvalList[k]: a curve's "apply" plug feeds
//   clipEvalList[k].clipEval[j].clipEval_Raw, where j is the lasting index
//   (.cim) of the character member it animates. One member mapping, that
//   of characterdata[0], serves every clip of the library.
// - The attributes a character animates feed it as set members (for
//   example pCube1.translateX -> character1.dnSetMembers[0]), so that an
//   animated attribute is found again by following its outgoing connections
//   to the plug they feed and back to that plug's source. The connections
//   by which the character's values drive those attributes
//   (character1.linearValues[3] -> pCube1.translateX) play no part in that.
//
// Function attributes (a curve's apply, a clip library's clip function,
// the _Raw ends they connect to) carry connections only; they are kept as
// message attributes.

#include "graph/NodeType.h"
#include "types/AnimationData.h"

#include <memory>

namespace orvex_host {

bool animCurveSetAttr(Scene& scene, Node& node, SetAttrRequest& request);   // AnimationSetAttr.cpp
bool characterSetAttr(Scene& scene, Node& node, SetAttrRequest& request);   // AnimationSetAttr.cpp
bool clipLibrarySetAttr(Scene& scene, Node& node, SetAttrRequest& request); // AnimationSetAttr.cpp

namespace {

void defineCurves(TypeRegistry& registry) {
    NodeType& curve = registry.define("animCurve", Kind::AnimCurve, "", false);
    NodeTypeBuilder b(curve);
    b.attr("apply", "a", AttrType::Message);
    b.attr("tangentType", "tan", AttrType::Enum, static_cast<long long>(kDefaultTangentCode));
    // Curves are weighted unless they say otherwise: the host writes
    // ".wgt" no on the curves that are not, and nothing on those that are.
    b.attr("weightedTangents", "wgt", AttrType::Bool, true);
    b.attr("preInfinity", "pre", AttrType::Enum, 0LL);
    b.attr("postInfinity", "pst", AttrType::Enum, 0LL);
    b.attr("keyTanLocked", "ktl", AttrType::Bool, true, true);
    b.attr("keyWeightLocked", "kwl", AttrType::Bool, true, true);
    b.attr("keyBreakdown", "kbd", AttrType::Bool, false, true);
    curve.makePayload = [] { return std::make_unique<AnimCurveData>(); };
    curve.setAttrHook = animCurveSetAttr;

    // Time-based curves (TL, TA, TU, TT), then the driven-key curves whose
    // input is a number rather than time.
    struct CurveType {
        const char* name;
        Kind kind;
        AttrType output;
        bool timeInput;
    };
    const CurveType curveTypes[] = {
        {"animCurveTL", Kind::AnimCurveTimeToDistance, AttrType::Distance, true},
        {"animCurveTA", Kind::AnimCurveTimeToAngular, AttrType::Angle, true},
        {"animCurveTU", Kind::AnimCurveTimeToUnitless, AttrType::Double, true},
        {"animCurveTT", Kind::AnimCurveTimeToTime, AttrType::Time, true},
        {"animCurveUL", Kind::AnimCurveUnitlessToDistance, AttrType::Distance, false},
        {"animCurveUA", Kind::AnimCurveUnitlessToAngular, AttrType::Angle, false},
        {"animCurveUU", Kind::AnimCurveUnitlessToUnitless, AttrType::Double, false},
        {"animCurveUT", Kind::AnimCurveUnitlessToTime, AttrType::Time, false},
    };
    for (const CurveType& k : curveTypes) {
        NodeTypeBuilder kb(registry.define(k.name, k.kind, "animCurve", false));
        kb.attr("output", "o", k.output, 0.0);
        // Time-based curves take time1.outTime, driven keys their driver.
        kb.attr("input", "i", k.timeInput ? AttrType::Time : AttrType::Double, 0.0);
    }
}

// A function attribute of the host: a compound whose _Raw child is where
// the function connects, with the maps of its input and output parameters.
int functionAttr(NodeTypeBuilder& b, const std::string& longName, const std::string& shortName,
                 bool array = false, int parent = -1) {
    const int function = b.attr(longName, shortName, AttrType::Compound, {}, array, parent);
    b.attr(longName + "_Raw", shortName + "r", AttrType::Message, {}, false, function);
    for (const char* side : {"In", "Out"}) {
        const std::string mapLong = longName + "_" + side + "map";
        const std::string mapShort = shortName + static_cast<char>(side[0] == 'I' ? 'i' : 'o');
        const int map = b.attr(mapLong, mapShort, AttrType::Compound, {}, true, function);
        b.attr(mapLong + "To", mapShort + "t", AttrType::Short, 0LL, false, map);
        b.attr(mapLong + "From", mapShort + "f", AttrType::Short, 0LL, false, map);
    }
    return function;
}

void defineCharacter(TypeRegistry& registry) {
    NodeType& character = registry.define("character", Kind::Character, "objectSet", false);
    NodeTypeBuilder b(character);
    // The scheduler's clip evaluation arrives here.
    functionAttr(b, "clipEvaluate", "ce");
    b.attr("unitlessValues", "uv", AttrType::Double, 0.0, true);
    b.attr("linearValues", "lv", AttrType::Distance, 0.0, true);
    b.attr("angularValues", "av", AttrType::Angle, 0.0, true);
    b.attr("timeValues", "tv", AttrType::Time, 0.0, true);
    b.attr("animationMapping", "am", AttrType::CharacterMapping);
    b.attr("referenceMapping", "rm", AttrType::CharacterMapping);
    b.attr("clipIndexMap", "cim", AttrType::IntArray);
    b.attr("activeClipConnected", "acc", AttrType::Bool, false);
    b.attr("timelineClipStart", "tcs", AttrType::Time, 0.0);
    b.attr("timelineClipEnd", "tce", AttrType::Time, 0.0);
    b.attr("offsetNode", "ofn", AttrType::Message);
    character.makePayload = [] { return std::make_unique<CharacterData>(); };
    character.setAttrHook = characterSetAttr;
}

void defineClipLibrary(TypeRegistry& registry) {
    NodeType& library = registry.define("clipLibrary", Kind::ClipLibrary, "", false);
    NodeTypeBuilder b(library);
    // One list per source clip (by the clip's sourceClip index), one
    // function per character member (by the member's lasting index).
    int evalList = b.attr("clipEvalList", "cel", AttrType::Compound, {}, true);
    functionAttr(b, "clipEval", "cev", true, evalList);
    b.attr("clipFunction", "cf", AttrType::Message);
    int data = b.attr("characterdata", "cd", AttrType::Compound, {}, true);
    b.attr("characterMapping", "cm", AttrType::CharacterMapping, {}, false, data);
    b.attr("clipIndexMapping", "cim", AttrType::IntArray, {}, false, data);
    b.attr("activeClip", "act", AttrType::Int, -1LL);
    b.attr("sourceClip", "sc", AttrType::Message, {}, true);
    b.attr("clip", "cl", AttrType::Message, {}, true);
    library.makePayload = [] { return std::make_unique<ClipLibraryData>(); };
    library.setAttrHook = clipLibrarySetAttr;
}

// The scheduler places clip instances on the timeline; files give it one
// element per scheduled clip in each of its per-clip arrays.
void defineClipScheduler(TypeRegistry& registry) {
    NodeTypeBuilder b(registry.define("clipScheduler", Kind::ClipScheduler, "", false));
    functionAttr(b, "blendList", "bl", true);
    int blend = b.attr("blendClips", "bc", AttrType::Compound, {}, true);
    b.attr("firstClip", "fcl", AttrType::Int, 0LL, false, blend);
    b.attr("secondClip", "scl", AttrType::Int, 0LL, false, blend);
    b.attr("clipEvaluate", "ce", AttrType::Message);
    functionAttr(b, "clipFunction", "cf");
    b.attr("clip", "cl", AttrType::Message, {}, true);
    b.attr("start", "st", AttrType::Time, 0.0, true);
    b.attr("sourceStart", "ss", AttrType::Time, 0.0, true);
    b.attr("sourceEnd", "se", AttrType::Time, 0.0, true);
    b.attr("scale", "sc", AttrType::Double, 1.0, true);
    b.attr("hold", "h", AttrType::Time, 0.0, true);
    b.attr("weight", "w", AttrType::Double, 1.0, true);
    b.attr("weightStyle", "ws", AttrType::Enum, 0LL, true);
    b.attr("preCycle", "cb", AttrType::Double, 0.0, true);
    b.attr("postCycle", "ca", AttrType::Double, 0.0, true);
    b.attr("enable", "ea", AttrType::Bool, true, true);
    b.attr("track", "tr", AttrType::Short, 0LL, true);
    b.attr("trackState", "ts", AttrType::Short, 0LL, true);
    b.attr("numTracks", "nt", AttrType::Short, 0LL);
}

void defineClip(TypeRegistry& registry) {
    NodeTypeBuilder b(registry.define("animClip", Kind::Clip, "", false));
    b.attr("clip", "cl", AttrType::Message);
    b.attr("sourceStart", "ss", AttrType::Time, 0.0);
    b.attr("sourceEnd", "se", AttrType::Time, 0.0);
    b.attr("startFrame", "sf", AttrType::Time, 0.0);
    b.attr("clipInstance", "ci", AttrType::Bool, true);
    b.attr("enable", "ea", AttrType::Bool, true);
    b.attr("absoluteChannel", "ac", AttrType::Bool, true, true);
    b.attr("channelOffset", "co", AttrType::Double, 0.0, true);
    b.attr("scale", "sc", AttrType::Double, 1.0);
    b.attr("hold", "h", AttrType::Time, 0.0);
    b.attr("preCycle", "cb", AttrType::Double, 0.0);
    b.attr("postCycle", "ca", AttrType::Double, 0.0);
    b.attr("weight", "w", AttrType::Double, 1.0);
    b.attr("weightStyle", "ws", AttrType::Enum, 0LL);
    b.attr("pose", "ps", AttrType::Bool, false);
    b.attr("timeWarp", "tw", AttrType::Double, 0.0);
    b.attr("timeWarpEnable", "twe", AttrType::Bool, false);
    // Obsolete; kept because older files still set them.
    b.attr("start", "st", AttrType::Time, 0.0);
    b.attr("duration", "du", AttrType::Time, 0.0);
    b.attr("cycle", "cy", AttrType::Double, 1.0);
}

} // namespace

void registerAnimationTypes(TypeRegistry& registry) {
    defineCurves(registry);
    defineCharacter(registry);
    defineClipLibrary(registry);
    defineClipScheduler(registry);
    defineClip(registry);
}

} // namespace orvex_host
