#pragma once
// Evaluation of plugs on read. The host computes a plug that a connection
// feeds whenever it is read in the normal context: the value comes from the
// plug at the other end of the connection (an animation curve at the current
// time, a utility node's result, another node's attribute), converted to the
// reading attribute's unit. A plug nothing feeds reads as stored, and so
// does one fed by a node whose computation the stand-in does not follow
// (with one notice per node type) or fed round a cycle.

#include "graph/Scene.h"

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace orvex_host {

class PlugEvaluator;

// What the plug at the far end of a connection gives.
enum class OutputResult {
    Stored,   // plain data: the plug's own feed, or else its stored value
    Computed, // computed by its node: `out` holds it
    Opaque,   // computed by the host in a way the stand-in does not follow
};

// Computes one plug of a node whose outputs the stand-in evaluates.
using OutputCompute = OutputResult (*)(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug,
                                       Value& out);

// The plug's stored value, else its attribute's default (0 for numbers and
// an empty string for strings without one, as the host reads them); null
// for plugs that hold no single value: arrays, compounds, messages, and
// plugs below an array that name no element.
const Value* storedOrDefault(const Node& node, const PlugAddress& plug, Value& fallback);

class PlugEvaluator {
public:
    explicit PlugEvaluator(const Scene& scene) : scene_(scene) {}
    PlugEvaluator(const PlugEvaluator&) = delete;
    PlugEvaluator& operator=(const PlugEvaluator&) = delete;

    // The value a read of the plug gives when a connection feeds it (or a
    // compound above it) and what feeds it can be evaluated; false when the
    // plug's stored value stands.
    bool fedValue(const Node& node, const PlugAddress& plug, Value& out);

    // A plug's value as a read gives it: fed, stored or its default.
    // Computations read their inputs through these; a plug that holds no
    // number reads as 0.
    double number(const Node& node, const PlugAddress& plug);
    double number(const Node& node, const char* attrName, std::vector<unsigned> indices = {});
    // Null when the plug holds no single value.
    std::optional<Value> value(const Node& node, const PlugAddress& plug);

    // The scene's current time (time1.outTime) in its time unit.
    double currentTime();
    const Scene& scene() const { return scene_; }

private:
    using PlugKey = std::pair<const Node*, PlugAddress>;

    const ConnectionRefs& inputsOf(const Node& node);
    const Connection* feedInto(const Node& node, const PlugAddress& plug, int& fedAttr);
    bool findFeed(const Node& node, const PlugAddress& plug, const Node*& source, PlugAddress& sourcePlug);
    bool sourceValue(const Node& source, const PlugAddress& sourcePlug, const Node& reader,
                     const PlugAddress& readerPlug, Value& out);
    void convertUnits(const Node& source, const PlugAddress& sourcePlug, const Node& reader,
                      const PlugAddress& readerPlug, Value& value) const;
    void noticeOpaque(const Node& source, const Node& reader, const PlugAddress& readerPlug) const;

    const Scene& scene_;
    std::vector<PlugKey> active_;                  // plugs being evaluated, outermost first
    std::set<PlugKey> inCycle_;                    // plugs found on a cycle: they read as stored
    std::map<PlugKey, std::optional<Value>> done_; // fed plugs evaluated in this read
    // The inputs of the node last asked about: a computation reads several
    // plugs of one node in turn.
    const Node* lastNode_ = nullptr;
    const ConnectionRefs* lastInputs_ = nullptr;
};

} // namespace orvex_host
