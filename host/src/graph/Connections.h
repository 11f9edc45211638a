#pragma once
// The scene's connections in the order they were made, indexed by the node
// and the plug at either end, so that a query costs what that node's or
// plug's own connections cost instead of a walk over the whole scene.

#include "graph/Node.h"

#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace orvex_host {

struct Connection {
    Node* srcNode;
    PlugAddress src;
    Node* dstNode;
    PlugAddress dst;
    // Rank in connection order, set by ConnectionTable::add; the per-node
    // lists are sorted by it.
    uint64_t order = 0;
};

using ConnectionRefs = std::vector<const Connection*>;

class ConnectionTable {
public:
    // Every connection, oldest first; a connection made again with force
    // after its destination's old one was dropped comes last.
    const std::list<Connection>& all() const { return list_; }

    // The connection that feeds the plug; null when nothing feeds it (a
    // destination has one source at most).
    const Connection* sourceOf(const Node* node, const PlugAddress& plug) const;
    // Whether any plug of the node is fed by a connection.
    bool hasInputs(const Node* node) const { return !inputsOf(node).empty(); }
    // The connections into and out of the node, in connection order.
    const ConnectionRefs& inputsOf(const Node* node) const;
    const ConnectionRefs& outputsOf(const Node* node) const;
    // The connections out of one plug, in connection order.
    const ConnectionRefs& destinationsOf(const Node* node, const PlugAddress& plug) const;
    // The connections at either end of the node, in connection order, each
    // once (a connection from the node to itself too).
    ConnectionRefs touching(const Node* node) const;

    // Appends a connection; its destination must not be fed yet.
    void add(Node* src, const PlugAddress& srcPlug, Node* dst, const PlugAddress& dstPlug);
    // Removes the connection that feeds the destination plug, if any.
    void removeSourceOf(const Node* dst, const PlugAddress& dstPlug);

private:
    struct NodeLinks {
        ConnectionRefs inputs;
        ConnectionRefs outputs;
        std::map<PlugAddress, std::list<Connection>::iterator> sourceByPlug;
        std::map<PlugAddress, ConnectionRefs> destinationsByPlug;
    };
    const NodeLinks* linksOf(const Node* node) const;

    std::list<Connection> list_;
    // Looked up by node, never walked: its order does not matter.
    std::unordered_map<const Node*, NodeLinks> links_;
    uint64_t nextOrder_ = 0;
};

} // namespace orvex_host
