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

// Computations read several plugs of one node in turn: the last node's
// answer is kept.
const ConnectionRefs& PlugEvaluator::inputsOf(const Node& node) {
    if (&node != lastNode_) {
        lastNode_ = &node;
        lastInputs_ = &scene_.connectionTable().inputsOf(&node);
    }
    return *lastInputs_;
}

bool PlugEvaluator::fedValue(const Node& node, const PlugAddress& plug, Value& out) {
    const Node* source = nullptr;
    PlugAddress sourcePlug;
    if (inputsOf(node).empty() || !holdsSingleValue(node, plug) ||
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
    // Only plugs read on the way to another need remembering: a node that
    // several others read (a driver of many driven keys) is evaluated once.
    if (!active_.empty()) {
        done_.emplace(std::move(key), evaluated ? std::optional<Value>(out) : std::nullopt);
    }
    return evaluated;
}

namespace {

// Nodes with no more inputs than this have them looked through in one pass;
// others are asked of the index plug by plug.
constexpr size_t kScanLimit = 32;

// Whether the connection feeds `attr`, an attribute on the chain from the
// plug up, with the plug's element indices down to it.
bool feeds(const Node& node, const Connection& c, int attr, const PlugAddress& plug) {
    if (c.dst.attr != attr) {
        return false;
    }
    const size_t depth = node.arrayDepth(attr);
    return c.dst.indices.size() == depth && depth <= plug.indices.size() &&
           std::equal(c.dst.indices.begin(), c.dst.indices.end(), plug.indices.begin());
}

} // namespace

// The connection into the plug, else into the nearest compound above it
// (translate fed as a whole feeds ty); `fedAttr` gets the attribute fed.
const Connection* PlugEvaluator::feedInto(const Node& node, const PlugAddress& plug, int& fedAttr) {
    const ConnectionRefs& inputs = inputsOf(node);
    if (inputs.size() > kScanLimit) {
        PlugAddress at = plug;
        for (int attr = plug.attr; attr >= 0; attr = node.attribute(attr).parent) {
            at.attr = attr;
            at.indices.resize(std::min(at.indices.size(), node.arrayDepth(attr)));
            if (const Connection* feed = scene_.sourceOf(&node, at)) {
                fedAttr = attr;
                return feed;
            }
        }
        return nullptr;
    }
    const Connection* nearest = nullptr;
    for (int attr = plug.attr; attr >= 0 && !nearest; attr = node.attribute(attr).parent) {
        for (const Connection* c : inputs) {
            if (feeds(node, *c, attr, plug)) {
                nearest = c;
                fedAttr = attr;
                break;
            }
        }
    }
    return nearest;
}

// The plug that feeds this one: the source of the connection into it, or
// the child of the source at the place the plug has below the compound fed.
bool PlugEvaluator::findFeed(const Node& node, const PlugAddress& plug, const Node*& source,
                             PlugAddress& sourcePlug) {
    int fedAttr = -1;
    const Connection* feed = feedInto(node, plug, fedAttr);
    if (!feed) {
        return false;
    }
    size_t places[8]; // child positions from the plug up to the compound fed
    size_t levels = 0;
    for (int attr = plug.attr; attr != fedAttr; attr = node.attribute(attr).parent) {
        if (levels == sizeof places / sizeof places[0]) {
            return false;
        }
        places[levels++] = childPlace(node, attr);
    }
    source = feed->srcNode;
    sourcePlug = feed->src;
    while (levels > 0) {
        const AttrDef& compound = source->attribute(sourcePlug.attr);
        const size_t place = places[--levels];
        if (place >= compound.children.size() || source->attribute(compound.children[place]).array) {
            return false;
        }
        sourcePlug.attr = compound.children[place];
    }
    return true;
}

bool PlugEvaluator::sourceValue(const Node& source, const PlugAddress& sourcePlug, const Node& reader,
                                const PlugAddress& readerPlug, Value& out) {
    OutputResult result = OutputResult::Stored;
    if (OutputCompute compute = outputComputeFor(scene_, source, sourcePlug)) {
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
    const std::string& written = scene_.writtenTypeName(&source);
    const std::string& type = written.empty() ? source.type->name : written;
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
    Value value;
    const Value* read = fedValue(node, plug, value) ? &value : storedOrDefault(node, plug, value);
    double result = 0.0;
    return read && asDouble(*read, result) ? result : 0.0;
}

double PlugEvaluator::number(const Node& node, const char* attrName, std::vector<unsigned> indices) {
    const int attr = node.findAttribute(attrName);
    return attr < 0 ? 0.0 : number(node, PlugAddress{attr, std::move(indices)});
}

// A scene without its time node (one read without the startup nodes) stands
// at frame 1, where the host's new scenes start.
double PlugEvaluator::currentTime() {
    const Node* time = scene_.timeNode();
    static const int outTime = TypeRegistry::instance().find("time")->find("outTime");
    return time ? number(*time, {outTime, {}}) : 1.0;
}

} // namespace orvex_host
