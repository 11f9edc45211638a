#pragma once
// The scene's connections in the order they were made, with each node's own
// connections kept on the node (see NodeConnections), so that a query costs
// what that node's or plug's own connections cost instead of a walk over the
// whole scene.

#include "graph/Node.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>

namespace orvex_host {

struct Connection {
    Node* srcNode; // null once the connection is removed
    PlugAddress src;
    Node* dstNode;
    PlugAddress dst;
    // Rank in connection order, set by ConnectionTable::add; the per-node
    // lists are sorted by it.
    uint64_t order = 0;
};

// The connections in the order made, skipping the removed ones.
class ConnectionList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Connection;
        using difference_type = std::ptrdiff_t;
        using pointer = const Connection*;
        using reference = const Connection&;

        const_iterator(std::deque<Connection>::const_iterator at, std::deque<Connection>::const_iterator end)
            : at_(at), end_(end) {
            skipRemoved();
        }
        reference operator*() const { return *at_; }
        pointer operator->() const { return &*at_; }
        const_iterator& operator++() {
            ++at_;
            skipRemoved();
            return *this;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

    private:
        void skipRemoved() {
            while (at_ != end_ && !at_->srcNode) {
                ++at_;
            }
        }
        std::deque<Connection>::const_iterator at_, end_;
    };

    ConnectionList(const std::deque<Connection>& slots, size_t size) : slots_(slots), size_(size) {}
    const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
    const_iterator end() const { return {slots_.end(), slots_.end()}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    const std::deque<Connection>& slots_;
    size_t size_;
};

class ConnectionTable {
public:
    // Every connection, oldest first; a connection made again with force
    // after its destination's old one was dropped comes last.
    ConnectionList all() const { return {slots_, live_}; }

    // The connection that feeds the plug; null when nothing feeds it (a
    // destination has one source at most).
    const Connection* sourceOf(const Node* node, const PlugAddress& plug) const;
    // Whether any plug of the node is fed by a connection.
    bool hasInputs(const Node* node) const { return !node->connections.inputs.empty(); }
    // The connections into and out of the node, in connection order.
    const ConnectionRefs& inputsOf(const Node* node) const { return node->connections.inputs; }
    const ConnectionRefs& outputsOf(const Node* node) const { return node->connections.outputs; }
    // The connections out of one plug, in connection order.
    ConnectionRefs destinationsOf(const Node* node, const PlugAddress& plug) const;
    // The connections at either end of the node, in connection order, each
    // once (a connection from the node to itself too).
    ConnectionRefs touching(const Node* node) const;

    // Appends a connection; its destination must not be fed yet.
    void add(Node* src, const PlugAddress& srcPlug, Node* dst, const PlugAddress& dstPlug);
    // Removes the connection that feeds the destination plug, if any.
    void removeSourceOf(Node* dst, const PlugAddress& dstPlug);

private:
    // Removed connections stay in place, marked, so that the others keep
    // their addresses; files seldom remove any.
    std::deque<Connection> slots_;
    size_t live_ = 0;
    uint64_t nextOrder_ = 0;
};

} // namespace orvex_host
