// The utility and blending node types whose results evaluation computes
// (eval/UtilityOutputs.cpp, eval/PairBlendOutput.cpp): their attributes
// with the node reference's long and short names and defaults.

#include "graph/NodeType.h"

#include <utility>

namespace orvex_host {

namespace {

NodeType& defineUtility(TypeRegistry& registry, const char* name, Kind kind) {
    return registry.define(name, kind, "", false);
}

// A compound of children named after it with the given suffixes and short
// names ("input2D": input2Dx/i2x, input2Dy/i2y).
int namedTriple(NodeTypeBuilder& b, const std::string& longName, const std::string& shortName,
                const std::string& suffixes, AttrType type, double def, bool array = false) {
    std::vector<std::string> longs, shorts;
    for (char c : suffixes) {
        longs.push_back(longName + c);
        shorts.push_back(shortName + c);
    }
    return b.triple(longName, shortName, longs, shorts, type, def, array);
}

void setChildDefaults(NodeType& type, int compound, const double (&values)[3]) {
    for (size_t i = 0; i < 3; ++i) {
        type.attrs[static_cast<size_t>(type.attrs[static_cast<size_t>(compound)].children[i])].defaultValue =
            values[i];
    }
}

void defineArithmetic(TypeRegistry& registry) {
    NodeTypeBuilder conversion(defineUtility(registry, "unitConversion", Kind::UnitConversion));
    conversion.attr("input", "i", AttrType::Generic);
    conversion.attr("output", "o", AttrType::Generic);
    conversion.attr("conversionFactor", "cf", AttrType::Double, 1.0);

    NodeTypeBuilder reverse(defineUtility(registry, "reverse", Kind::Reverse));
    reverse.triple("input", "i", "xyz", AttrType::Float, 0.0);
    reverse.triple("output", "o", "xyz", AttrType::Float, 0.0);

    // operation: 0 no operation, 1 multiply, 2 divide, 3 power.
    NodeTypeBuilder multiply(defineUtility(registry, "multiplyDivide", Kind::MultiplyDivide));
    multiply.attr("operation", "op", AttrType::Enum, 1LL);
    multiply.triple("input1", "i1", "xyz", AttrType::Float, 0.0);
    multiply.triple("input2", "i2", "xyz", AttrType::Float, 1.0);
    multiply.triple("output", "o", "xyz", AttrType::Float, 0.0);

    // operation: 0 no operation, 1 sum, 2 subtract, 3 average.
    NodeTypeBuilder average(defineUtility(registry, "plusMinusAverage", Kind::PlusMinusAverage));
    average.attr("operation", "op", AttrType::Enum, 1LL);
    average.attr("input1D", "i1", AttrType::Float, 0.0, true);
    namedTriple(average, "input2D", "i2", "xy", AttrType::Float, 0.0, true);
    namedTriple(average, "input3D", "i3", "xyz", AttrType::Float, 0.0, true);
    average.attr("output1D", "o1", AttrType::Float, 0.0);
    namedTriple(average, "output2D", "o2", "xy", AttrType::Float, 0.0);
    namedTriple(average, "output3D", "o3", "xyz", AttrType::Float, 0.0);

    NodeTypeBuilder weighted(defineUtility(registry, "blendWeighted", Kind::BlendWeighted));
    weighted.attr("input", "i", AttrType::Float, 0.0, true);
    weighted.attr("weight", "w", AttrType::Float, 1.0, true);
    weighted.attr("current", "c", AttrType::Int, 0LL);
    weighted.attr("output", "o", AttrType::Float, 0.0);

    for (const auto& [name, kind] : {std::pair{"addDoubleLinear", Kind::AddDoubleLinear},
                                     std::pair{"multDoubleLinear", Kind::MultDoubleLinear}}) {
        NodeTypeBuilder linear(defineUtility(registry, name, kind));
        linear.attr("input1", "i1", AttrType::Distance, 0.0);
        linear.attr("input2", "i2", AttrType::Distance, 0.0);
        linear.attr("output", "o", AttrType::Distance, 0.0);
    }
}

void defineSelection(TypeRegistry& registry) {
    // operation: 0 equal, 1 not equal, 2 greater than, 3 greater or equal,
    // 4 less than, 5 less or equal.
    NodeTypeBuilder condition(defineUtility(registry, "condition", Kind::Condition));
    condition.attr("operation", "op", AttrType::Enum, 0LL);
    condition.attr("firstTerm", "ft", AttrType::Float, 0.0);
    condition.attr("secondTerm", "st", AttrType::Float, 0.0);
    condition.color("colorIfTrue", "ct", 0.0);
    condition.color("colorIfFalse", "cf", 1.0);
    condition.color("outColor", "oc", 0.0);

    NodeTypeBuilder clamp(defineUtility(registry, "clamp", Kind::ClampColor));
    clamp.color("min", "mn", 0.0);
    clamp.color("max", "mx", 0.0);
    clamp.color("input", "ip", 0.0);
    clamp.color("output", "op", 0.0);

    NodeType& blendColors = defineUtility(registry, "blendColors", Kind::BlendColors);
    NodeTypeBuilder blend(blendColors);
    blend.attr("blender", "b", AttrType::Float, 0.5);
    setChildDefaults(blendColors, blend.color("color1", "c1", 0.0), {1.0, 0.0, 0.0});
    setChildDefaults(blendColors, blend.color("color2", "c2", 0.0), {0.0, 0.0, 1.0});
    blend.color("output", "op", 0.0);

    NodeTypeBuilder choice(defineUtility(registry, "choice", Kind::Choice));
    choice.attr("selector", "s", AttrType::Int, 0LL);
    choice.attr("input", "i", AttrType::Generic, {}, true);
    choice.attr("output", "o", AttrType::Generic);
}

// Modes (translateXMode..., rotateMode): 0 blend, 1 input 1, 2 input 2;
// rotInterpolation: 0 Euler angles, 1 quaternions.
void definePairBlend(TypeRegistry& registry) {
    NodeTypeBuilder b(defineUtility(registry, "pairBlend", Kind::PairBlend));
    auto pair = [&](const char* longName, const char* shortName, const char* part, const char* partShort,
                    const char* suffix, AttrType type) {
        std::vector<std::string> longs, shorts;
        for (const char* axis : {"X", "Y", "Z"}) {
            const char lower = static_cast<char>(axis[0] - 'A' + 'a');
            longs.push_back(std::string(part) + axis + suffix);
            shorts.push_back(std::string(partShort) + lower + suffix);
        }
        b.triple(longName, shortName, longs, shorts, type, 0.0);
    };
    pair("inTranslate1", "it1", "inTranslate", "it", "1", AttrType::Distance);
    pair("inRotate1", "ir1", "inRotate", "ir", "1", AttrType::Angle);
    pair("inTranslate2", "it2", "inTranslate", "it", "2", AttrType::Distance);
    pair("inRotate2", "ir2", "inRotate", "ir", "2", AttrType::Angle);
    pair("outTranslate", "ot", "outTranslate", "ot", "", AttrType::Distance);
    pair("outRotate", "or", "outRotate", "or", "", AttrType::Angle);
    b.attr("weight", "w", AttrType::Double, 1.0);
    b.attr("currentDriver", "c", AttrType::Enum, 0LL);
    b.attr("rotInterpolation", "ri", AttrType::Enum, 0LL);
    b.attr("rotateMode", "rm", AttrType::Enum, 0LL);
    b.attr("translateXMode", "txm", AttrType::Enum, 0LL);
    b.attr("translateYMode", "tym", AttrType::Enum, 0LL);
    b.attr("translateZMode", "tzm", AttrType::Enum, 0LL);
    b.attr("rotateOrder", "ro", AttrType::Enum, 0LL);
}

} // namespace

void registerUtilityTypes(TypeRegistry& registry) {
    defineArithmetic(registry);
    defineSelection(registry);
    definePairBlend(registry);
}

} // namespace orvex_host
