#include "graph/Connections.h"

#include <algorithm>
#include <iterator>

namespace orvex_host {

namespace {

// A side of a node gets an index by plug once it has more connections than
// this; below it a look through the side costs less.
const size_t kIndexFrom = 16;

bool earlier(const Connection* a, const Connection* b) {
    return a->order < b->order;
}

// Removes one connection from a list sorted by connection order.
void eraseRef(ConnectionRefs& refs, const Connection* c) {
    auto at = std::lower_bound(refs.begin(), refs.end(), c, earlier);
    if (at != refs.end() && *at == c) {
        refs.erase(at);
    }
}

void indexSource(NodeConnections& links, const Connection* c) {
    if (!links.sourceByPlug && links.inputs.size() > kIndexFrom) {
        links.sourceByPlug = std::make_unique<std::map<PlugAddress, const Connection*>>();
        for (const Connection* input : links.inputs) {
            links.sourceByPlug->emplace(input->dst, input);
        }
    } else if (links.sourceByPlug) {
        links.sourceByPlug->emplace(c->dst, c);
    }
}

void indexDestination(NodeConnections& links, const Connection* c) {
    if (!links.destinationsByPlug && links.outputs.size() > kIndexFrom) {
        links.destinationsByPlug = std::make_unique<std::map<PlugAddress, ConnectionRefs>>();
        for (const Connection* output : links.outputs) {
            (*links.destinationsByPlug)[output->src].push_back(output);
        }
    } else if (links.destinationsByPlug) {
        (*links.destinationsByPlug)[c->src].push_back(c);
    }
}

} // namespace

const Connection* ConnectionTable::sourceOf(const Node* node, const PlugAddress& plug) const {
    const NodeConnections& links = node->connections;
    if (links.sourceByPlug) {
        auto it = links.sourceByPlug->find(plug);
        return it == links.sourceByPlug->end() ? nullptr : it->second;
    }
    auto it = std::find_if(links.inputs.begin(), links.inputs.end(),
                           [&](const Connection* c) { return c->dst == plug; });
    return it == links.inputs.end() ? nullptr : *it;
}

ConnectionRefs ConnectionTable::destinationsOf(const Node* node, const PlugAddress& plug) const {
    const NodeConnections& links = node->connections;
    if (links.destinationsByPlug) {
        auto it = links.destinationsByPlug->find(plug);
        return it == links.destinationsByPlug->end() ? ConnectionRefs() : it->second;
    }
    ConnectionRefs found;
    std::copy_if(links.outputs.begin(), links.outputs.end(), std::back_inserter(found),
                 [&](const Connection* c) { return c->src == plug; });
    return found;
}

ConnectionRefs ConnectionTable::touching(const Node* node) const {
    const ConnectionRefs& in = inputsOf(node);
    const ConnectionRefs& out = outputsOf(node);
    ConnectionRefs both;
    both.reserve(in.size() + out.size());
    std::merge(in.begin(), in.end(), out.begin(), out.end(), std::back_inserter(both), earlier);
    both.erase(std::unique(both.begin(), both.end()), both.end());
    return both;
}

void ConnectionTable::add(Node* src, const PlugAddress& srcPlug, Node* dst, const PlugAddress& dstPlug) {
    slots_.push_back(Connection{src, srcPlug, dst, dstPlug, nextOrder_++});
    ++live_;
    const Connection* c = &slots_.back();
    src->connections.outputs.push_back(c);
    indexDestination(src->connections, c);
    dst->connections.inputs.push_back(c);
    indexSource(dst->connections, c);
}

void ConnectionTable::removeSourceOf(Node* dst, const PlugAddress& dstPlug) {
    const Connection* found = sourceOf(dst, dstPlug);
    if (!found) {
        return;
    }
    Connection& c = const_cast<Connection&>(*found); // one of slots_
    NodeConnections& to = dst->connections;
    eraseRef(to.inputs, &c);
    if (to.sourceByPlug) {
        to.sourceByPlug->erase(dstPlug);
    }
    NodeConnections& from = c.srcNode->connections;
    eraseRef(from.outputs, &c);
    if (from.destinationsByPlug) {
        auto plugOut = from.destinationsByPlug->find(c.src);
        eraseRef(plugOut->second, &c);
        if (plugOut->second.empty()) {
            from.destinationsByPlug->erase(plugOut);
        }
    }
    c.srcNode = nullptr;
    c.dstNode = nullptr;
    --live_;
}

} // namespace orvex_host
