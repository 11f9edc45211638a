#include "graph/Connections.h"

#include <algorithm>
#include <iterator>

namespace orvex_host {

namespace {

const ConnectionRefs kNone;

// Removes one connection from a list sorted by connection order.
void eraseRef(ConnectionRefs& refs, const Connection* c) {
    auto at = std::lower_bound(refs.begin(), refs.end(), c->order,
                               [](const Connection* r, uint64_t order) { return r->order < order; });
    if (at != refs.end() && *at == c) {
        refs.erase(at);
    }
}

} // namespace

const ConnectionTable::NodeLinks* ConnectionTable::linksOf(const Node* node) const {
    auto it = links_.find(node);
    return it == links_.end() ? nullptr : &it->second;
}

const Connection* ConnectionTable::sourceOf(const Node* node, const PlugAddress& plug) const {
    const NodeLinks* links = linksOf(node);
    if (!links) {
        return nullptr;
    }
    auto it = links->sourceByPlug.find(plug);
    return it == links->sourceByPlug.end() ? nullptr : &*it->second;
}

const ConnectionRefs& ConnectionTable::inputsOf(const Node* node) const {
    const NodeLinks* links = linksOf(node);
    return links ? links->inputs : kNone;
}

const ConnectionRefs& ConnectionTable::outputsOf(const Node* node) const {
    const NodeLinks* links = linksOf(node);
    return links ? links->outputs : kNone;
}

const ConnectionRefs& ConnectionTable::destinationsOf(const Node* node, const PlugAddress& plug) const {
    const NodeLinks* links = linksOf(node);
    if (!links) {
        return kNone;
    }
    auto it = links->destinationsByPlug.find(plug);
    return it == links->destinationsByPlug.end() ? kNone : it->second;
}

ConnectionRefs ConnectionTable::touching(const Node* node) const {
    const ConnectionRefs& in = inputsOf(node);
    const ConnectionRefs& out = outputsOf(node);
    ConnectionRefs both;
    both.reserve(in.size() + out.size());
    std::merge(in.begin(), in.end(), out.begin(), out.end(), std::back_inserter(both),
               [](const Connection* a, const Connection* b) { return a->order < b->order; });
    both.erase(std::unique(both.begin(), both.end()), both.end());
    return both;
}

void ConnectionTable::add(Node* src, const PlugAddress& srcPlug, Node* dst, const PlugAddress& dstPlug) {
    auto it = list_.insert(list_.end(), Connection{src, srcPlug, dst, dstPlug, nextOrder_++});
    const Connection* c = &*it;
    NodeLinks& from = links_[src];
    from.outputs.push_back(c);
    from.destinationsByPlug[srcPlug].push_back(c);
    NodeLinks& to = links_[dst];
    to.inputs.push_back(c);
    to.sourceByPlug.emplace(dstPlug, it);
}

void ConnectionTable::removeSourceOf(const Node* dst, const PlugAddress& dstPlug) {
    auto to = links_.find(dst);
    if (to == links_.end()) {
        return;
    }
    auto fed = to->second.sourceByPlug.find(dstPlug);
    if (fed == to->second.sourceByPlug.end()) {
        return;
    }
    const auto it = fed->second;
    const Connection* c = &*it;
    to->second.sourceByPlug.erase(fed);
    eraseRef(to->second.inputs, c);
    NodeLinks& from = links_.at(c->srcNode);
    eraseRef(from.outputs, c);
    auto plugOut = from.destinationsByPlug.find(c->src);
    eraseRef(plugOut->second, c);
    if (plugOut->second.empty()) {
        from.destinationsByPlug.erase(plugOut);
    }
    list_.erase(it);
}

} // namespace orvex_host
