// The results of the host's utility nodes, each computed channel by channel
// from its inputs as they read (fed, stored or default):
//   unitConversion    output = input * conversionFactor
//   reverse           output = 1 - input
//   multiplyDivide    output = input1 (no operation), input1 * input2,
//                     input1 / input2 or input1 ^ input2
//   plusMinusAverage  output1D/2D/3D = the first element (no operation), the
//                     sum, the first less the others, or the average of the
//                     elements of input1D/2D/3D that exist
//   blendWeighted     output = sum of input[k] * weight[k]
//   addDoubleLinear   output = input1 + input2
//   multDoubleLinear  output = input1 * input2
//   condition         outColor = colorIfTrue when firstTerm compares to
//                     secondTerm as the operation says, else colorIfFalse
//   clamp             output = input held between min and max
//   blendColors       output = color1 * blender + color2 * (1 - blender)
//   choice            output = input[selector]
// pairBlend is in PairBlendOutput.cpp.

#include "eval/NodeOutputs.h"

#include <cmath>
#include <map>

namespace orvex_host {

namespace {

OutputResult computed(Value& out, double value) {
    out = value;
    return OutputResult::Computed;
}

// The channel of a compound output named `output` the plug is, or -1.
int outputChannel(const Node& node, const PlugAddress& plug, const char* output) {
    return parentName(node, plug.attr) == output ? static_cast<int>(childPlace(node, plug.attr)) : -1;
}

// Channel `channel` of a compound input such as input1 (input1X...).
double channel(PlugEvaluator& evaluator, const Node& node, const char* compound, int channel,
               std::vector<unsigned> indices = {}) {
    const int attr = childOf(node, compound, static_cast<size_t>(channel));
    return attr < 0 ? 0.0 : evaluator.number(node, {attr, std::move(indices)});
}

OutputResult unitConversion(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    if (attrName(node, plug.attr) != "output") {
        return OutputResult::Stored;
    }
    return computed(out, evaluator.number(node, "input") * evaluator.number(node, "conversionFactor"));
}

OutputResult reverse(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int c = outputChannel(node, plug, "output");
    return c < 0 ? OutputResult::Stored : computed(out, 1.0 - channel(evaluator, node, "input", c));
}

// Division by zero, and a power with no real result, leave input1 as it
// is: the host reports the error and passes the first input on (our
// reading; it is not documented).
OutputResult multiplyDivide(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int c = outputChannel(node, plug, "output");
    if (c < 0) {
        return OutputResult::Stored;
    }
    const double a = channel(evaluator, node, "input1", c);
    const double b = channel(evaluator, node, "input2", c);
    double result = a;
    switch (static_cast<int>(evaluator.number(node, "operation"))) {
    case 1:
        result = a * b;
        break;
    case 2:
        result = b != 0.0 ? a / b : a;
        break;
    case 3:
        result = std::pow(a, b);
        break;
    default:
        break;
    }
    return computed(out, std::isfinite(result) ? result : a);
}

// The values of one channel of the elements of an input list, in logical
// index order. `list` is the array (input1D) or array compound (input3D)
// and `leaf` the attribute holding the channel.
std::vector<double> listValues(PlugEvaluator& evaluator, const Node& node, int list, int leaf) {
    std::vector<double> values;
    auto elements = node.elements.find({list, {}});
    if (elements != node.elements.end()) {
        for (unsigned index : elements->second) {
            values.push_back(evaluator.number(node, {leaf, {index}}));
        }
    }
    return values;
}

double combine(const std::vector<double>& values, int operation) {
    if (values.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    switch (operation) {
    case 0: // no operation
        return values.front();
    case 2: // subtract
        return values.front() - (sum - values.front());
    case 3: // average
        return sum / static_cast<double>(values.size());
    default: // sum
        return sum;
    }
}

OutputResult plusMinusAverage(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug,
                              Value& out) {
    int list = -1, leaf = -1;
    if (attrName(node, plug.attr) == "output1D") {
        list = leaf = node.findAttribute("input1D");
    } else {
        for (const char* dims : {"2D", "3D"}) {
            const int c = outputChannel(node, plug, (std::string("output") + dims).c_str());
            if (c >= 0) {
                list = node.findAttribute(std::string("input") + dims);
                leaf = childOf(node, (std::string("input") + dims).c_str(), static_cast<size_t>(c));
            }
        }
    }
    if (list < 0 || leaf < 0) {
        return OutputResult::Stored;
    }
    const int operation = static_cast<int>(evaluator.number(node, "operation"));
    return computed(out, combine(listValues(evaluator, node, list, leaf), operation));
}

OutputResult blendWeighted(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int input = node.findAttribute("input");
    const int weight = node.findAttribute("weight");
    if (attrName(node, plug.attr) != "output" || input < 0 || weight < 0) {
        return OutputResult::Stored;
    }
    double sum = 0.0;
    auto elements = node.elements.find({input, {}});
    if (elements != node.elements.end()) {
        for (unsigned index : elements->second) {
            sum += evaluator.number(node, {input, {index}}) * evaluator.number(node, {weight, {index}});
        }
    }
    return computed(out, sum);
}

OutputResult addDoubleLinear(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug,
                             Value& out) {
    if (attrName(node, plug.attr) != "output") {
        return OutputResult::Stored;
    }
    return computed(out, evaluator.number(node, "input1") + evaluator.number(node, "input2"));
}

OutputResult multDoubleLinear(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug,
                              Value& out) {
    if (attrName(node, plug.attr) != "output") {
        return OutputResult::Stored;
    }
    return computed(out, evaluator.number(node, "input1") * evaluator.number(node, "input2"));
}

bool holds(int operation, double a, double b) {
    switch (operation) {
    case 0:
        return a == b;
    case 1:
        return a != b;
    case 2:
        return a > b;
    case 3:
        return a >= b;
    case 4:
        return a < b;
    case 5:
        return a <= b;
    default:
        return false;
    }
}

OutputResult condition(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int c = outputChannel(node, plug, "outColor");
    if (c < 0) {
        return OutputResult::Stored;
    }
    const bool met = holds(static_cast<int>(evaluator.number(node, "operation")),
                           evaluator.number(node, "firstTerm"), evaluator.number(node, "secondTerm"));
    return computed(out, channel(evaluator, node, met ? "colorIfTrue" : "colorIfFalse", c));
}

// Below min gives min, above max gives max; with min above max the min
// test comes first (our reading; the node reference does not say).
OutputResult clamp(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int c = outputChannel(node, plug, "output");
    if (c < 0) {
        return OutputResult::Stored;
    }
    const double v = channel(evaluator, node, "input", c);
    const double low = channel(evaluator, node, "min", c);
    const double high = channel(evaluator, node, "max", c);
    return computed(out, v < low ? low : v > high ? high : v);
}

OutputResult blendColors(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int c = outputChannel(node, plug, "output");
    if (c < 0) {
        return OutputResult::Stored;
    }
    const double blender = evaluator.number(node, "blender");
    return computed(out, channel(evaluator, node, "color1", c) * blender +
                             channel(evaluator, node, "color2", c) * (1.0 - blender));
}

// A selector that names no element of input leaves the output as stored.
OutputResult choice(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out) {
    const int input = node.findAttribute("input");
    if (attrName(node, plug.attr) != "output" || input < 0) {
        return OutputResult::Stored;
    }
    const double selector = evaluator.number(node, "selector");
    auto elements = node.elements.find({input, {}});
    if (selector < 0.0 || elements == node.elements.end() ||
        elements->second.count(static_cast<unsigned>(selector)) == 0) {
        return OutputResult::Stored;
    }
    std::optional<Value> chosen = evaluator.value(node, {input, {static_cast<unsigned>(selector)}});
    if (!chosen) {
        return OutputResult::Stored;
    }
    out = std::move(*chosen);
    return OutputResult::Computed;
}

} // namespace

OutputCompute utilityOutput(const std::string& typeName) {
    static const std::map<std::string, OutputCompute> kComputations = {
        {"unitConversion", unitConversion},
        {"reverse", reverse},
        {"multiplyDivide", multiplyDivide},
        {"plusMinusAverage", plusMinusAverage},
        {"blendWeighted", blendWeighted},
        {"addDoubleLinear", addDoubleLinear},
        {"multDoubleLinear", multDoubleLinear},
        {"condition", condition},
        {"clamp", clamp},
        {"blendColors", blendColors},
        {"choice", choice},
        {"pairBlend", pairBlendOutput},
    };
    auto it = kComputations.find(typeName);
    return it == kComputations.end() ? nullptr : it->second;
}

} // namespace orvex_host
