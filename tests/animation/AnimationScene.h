#pragma once
// Builds characters, clip libraries, clips and curves in the host's current
// scene, wired the way scene files wire them, for tests that run before (or
// beside) scene files.

#include "support/SceneBuilder.h"
#include "types/AnimationData.h"

#include <initializer_list>
#include <map>
#include <string>

namespace orvex_test {

struct TestKey {
    double time; // in the curve's time unit
    double value;
    int inCode = -1; // scene-file tangent codes; -1 takes the curve's default
    int outCode = -1;
};

class AnimationScene {
public:
    // A curve of the given type ("animCurveTL"...) with keys in `unit`.
    orvex_host::Node* curve(const std::string& type, const std::string& name,
                            std::initializer_list<TestKey> keys, MTime::Unit unit = MTime::kFilm);
    orvex_host::Node* character(const std::string& name);
    // How a library is tied to its character: files make both links.
    enum class Links { Both, MappingOnly, SchedulerOnly };
    // A clip library serving the character (null: none): the character's
    // member mapping feeds the library's characterdata[0], and a clip
    // scheduler carries the library's clip function to the character.
    orvex_host::Node* library(const std::string& name, orvex_host::Node* character,
                              Links links = Links::Both);
    // A source clip in sourceClip[index] of the library, with its source
    // start and end in the scene's time unit.
    orvex_host::Node* clip(const std::string& name, orvex_host::Node* library, unsigned index, double start,
                           double end);
    // The curve of the library's clip `clipIndex` for the member whose
    // lasting index is `member`, and the attribute that member animates
    // ("pCube1.translateX"), entered at that place in the mapping the
    // library uses (its character's, or its own without one).
    void member(orvex_host::Node* library, unsigned clipIndex, unsigned member, orvex_host::Node* curve,
                const std::string& plug);
    // Makes "node.attr" a member of the character: it feeds the character's
    // next dnSetMembers element.
    void animate(const std::string& plug, orvex_host::Node* character);

    SceneBuilder builder;

private:
    unsigned nextMember_ = 0;
    std::map<const orvex_host::Node*, orvex_host::Node*> characterOf_; // by library
};

} // namespace orvex_test
