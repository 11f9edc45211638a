#pragma once
// The node types whose plugs evaluation computes, and the computations.

#include "eval/PlugEvaluator.h"

#include <string>

namespace orvex_host {

// How a plug of the node gives its value when a connection carries it on:
// null for plain data (the plug's own feed or stored value), else the
// computation (which may still find the plug to be plain data, or opaque).
OutputCompute outputComputeFor(const Scene& scene, const Node& node, const PlugAddress& plug);

// The computations, by node family.
OutputResult animCurveOutput(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out);
OutputResult characterOutput(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out);
OutputResult pairBlendOutput(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out);
OutputResult opaqueOutput(PlugEvaluator& evaluator, const Node& node, const PlugAddress& plug, Value& out);
// The utility node types' computations by type name; null for other types.
OutputCompute utilityOutput(const std::string& typeName);

// Helpers for computations.
// The long name of the plug's attribute and of its parent compound ("" at
// the top).
const std::string& attrName(const Node& node, int attr);
const std::string& parentName(const Node& node, int attr);
// The attribute's place among its parent's children (0 at the top).
size_t childPlace(const Node& node, int attr);
// The place-th child of the named compound; -1 when missing.
int childOf(const Node& node, const char* compound, size_t place);

} // namespace orvex_host
