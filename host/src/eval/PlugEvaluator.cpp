#include "eval/PlugEvaluator.h"

#include "eval/NodeOutputs.h"
#include "scenefile/AttrValues.h"

#include <orvex_host/Session.h>

#include <algorithm>

namespace orvex_host {

namespace {

// Connections nested deeper than this read as stored, like a cycle: a chain
// that long is no rig, and the limit keeps the stack small.
constexpr size_t kMaxDepth = 100;

bool holdsSingleValue(const Node& node, const PlugAddress& plug) {
    if (plug.attr < 0 || plug.attr >= node.attributeCount()) {
        return false;
    }
    const AttrDef& def = node.attribute(plug.attr);
    return def.children.empty() && def.type != AttrType::Compound && def.type != AttrType::Message &&
           node.isComplete(plug);
}

// The plug as text for messages: "node.attribute[3]".
std::string plugText(const Node& node, const PlugAddress& plug) {
    std::string text = node.name + "." + node.attribute(plug.attr).longName;
    for (unsigned index : plug.indices) {
        text += "[" + std::to_string(index) + "]";
    }
    return text;
}

} // namespace

const Value* storedOrDefault(const Node& node, const PlugAddress& plug, Value& fallback) {
    if (!holdsSingleValue(node, plug)) {
        return nullptr;
    }
    if (const Value* stored = node.value(plug)) {
        return stored;
    }
    const AttrDef& def = node.attribute(plug.attr);
    fallback = currentDefault(def);
    if (std::holds_alternative<std::monostate>(fallback)) {
        if (isNumericType(def.type) || isUnitType(def.type) || def.type == AttrType::Enum) {
            fallback = 0.0;
        } else if (def.type == AttrType::String) {
            fallback = std::string();
        }
    }
    return &fallback;
}

bool PlugEvaluator::fedValue(const Node& node, const PlugAddress& plug, Value& out) {
    const Node* source = nullptr;
    PlugAddress sourcePlug;
    if (!scene_.hasInputs(&node) || !holdsSingleValue(node, plug) ||
        !findFeed(node, plug, source, sourcePlug)) {
        return false;
    }
    PlugKey key{&node, plug};
    if (auto known = done_.find(key); known != done_.end()) {
        if (known->second) {
            out = *known->second;
        }
        return known->second.has_value();
    }
    auto onStack = std::find(active_.begin(), active_.end(), key);
    if (onStack != active_.end()) {
        // The plug feeds itself: every plug round the cycle reads as stored.
        inCycle_.insert(onStack, active_.end());
        return false;
    }
    if (active_.size() >= kMaxDepth) {
        return false; // a chain too deep: the stored value stands
    }
    active_.push_back(key);
    bool evaluated = sourceValue(*source, sourcePlug, node, plug, out);
    active_.pop_back();
    if (inCycle_.count(key) != 0) {
        evaluated = false;
    } else if (evaluated) {
        convertUnits(*source, sourcePlug, node, plug, out);
    }
    done_.emplace(std::move(key), evaluated ? std::optional<Value>(out) : std::nullopt);
    return evaluated;
}

// The connection into the plug; else one into a compound above it, whose
// source's child at the same place feeds the plug (reading translate's ty
// when translate as a whole is fed).
bool PlugEvaluator::findFeed(const Node& node, const PlugAddress& plug, const Node*& source,
                             PlugAddress& sourcePlug) const {
    std::vector<size_t> places; // child positions from the fed compound down to the plug
    PlugAddress at = plug;
    for (;;) {
        if (const Connection* feed = scene_.sourceOf(&node, at)) {
            source = feed->srcNode;
            sourcePlug = feed->src;
            for (auto place = places.rbegin(); place != places.rend(); ++place) {
                const AttrDef& compound = source->attribute(sourcePlug.attr);
                if (*place >= compound.children.size() ||
                    source->attribute(compound.children[*place]).array) {
                    return false;
                }
                sourcePlug.attr = compound.children[*place];
            }
            return true;
        }
        const int parent = node.attribute(at.attr).parent;
        if (parent < 0) {
            return false;
        }
        const std::vector<int>& siblings = node.attribute(parent).children;
        places.push_back(
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at.attr) - siblings.begin()));
        at.attr = parent;
        at.indices.resize(std::min(at.indices.size(), node.arrayDepth(parent)));
    }
}

bool PlugEvaluator::sourceValue(const Node& source, const PlugAddress& sourcePlug, const Node& reader,
                                const PlugAddress& readerPlug, Value& out) {
    OutputResult result = OutputResult::Stored;
    if (OutputCompute compute = outputComputeFor(source, sourcePlug)) {
        result = compute(*this, source, sourcePlug, out);
    }
    switch (result) {
    case OutputResult::Computed:
        return true;
    case OutputResult::Opaque:
        noticeOpaque(source, reader, readerPlug);
        return false;
    case OutputResult::Stored:
        break;
    }
    if (fedValue(source, sourcePlug, out)) {
        return true;
    }
    Value fallback;
    const Value* stored = storedOrDefault(source, sourcePlug, fallback);
    if (!stored) {
        return false;
    }
    out = *stored;
    return true;
}

// Between attributes of different units (a distance feeding a plain number,
// a plain number feeding an angle) the value passes as the scene's UI units
// show it: a rotation of 1.5708 radians feeds 90 into a plain number in a
// scene in degrees, as the host's own conversion gives. Generic attributes
// (unitConversion's input and output, choice's) take the value as it is.
void PlugEvaluator::convertUnits(const Node& source, const PlugAddress& sourcePlug, const Node& reader,
                                 const PlugAddress& readerPlug, Value& value) const {
    const AttrType from = source.attribute(sourcePlug.attr).type;
    const AttrType to = reader.attribute(readerPlug.attr).type;
    double number = 0.0;
    if (from == AttrType::Generic || to == AttrType::Generic || !asDouble(value, number)) {
        return;
    }
    const double fromScale = unitScale(from, scene_.settings());
    const double toScale = unitScale(to, scene_.settings());
    if (fromScale != toScale) {
        value = number / fromScale * toScale;
    }
}

void PlugEvaluator::noticeOpaque(const Node& source, const Node& reader,
                                 const PlugAddress& readerPlug) const {
    const std::string& type = source.writtenTypeName.empty() ? source.type->name : source.writtenTypeName;
    if (scene_.firstNotice("evaluation:" + type)) {
        logMessage(MessageKind::Notice, "what nodes of type \"" + type +
                                            "\" compute is not evaluated; the plugs they feed read as the "
                                            "scene stores them (first " +
                                            plugText(reader, readerPlug) + ")");
    }
}

std::optional<Value> PlugEvaluator::value(const Node& node, const PlugAddress& plug) {
    Value result;
    if (fedValue(node, plug, result)) {
        return result;
    }
    const Value* stored = storedOrDefault(node, plug, result);
    return stored ? std::optional<Value>(*stored) : std::nullopt;
}

double PlugEvaluator::number(const Node& node, const PlugAddress& plug) {
    std::optional<Value> v = value(node, plug);
    double result = 0.0;
    return v && asDouble(*v, result) ? result : 0.0;
}

double PlugEvaluator::number(const Node& node, const char* attrName, std::vector<unsigned> indices) {
    const int attr = node.findAttribute(attrName);
    return attr < 0 ? 0.0 : number(node, PlugAddress{attr, std::move(indices)});
}

// A scene without its time node (one read without the startup nodes) stands
// at frame 1, where the host's new scenes start.
double PlugEvaluator::currentTime() {
    const Node* time = scene_.find("time1");
    return time && time->kind() == Kind::Time ? number(*time, "outTime") : 1.0;
}

} // namespace orvex_host
