// MItDependencyGraph over the scene's connections, in the order they were
// made.

#include "api/Access.h"

#include <orvex_host/Session.h>

#include <maya/MItDependencyGraph.h>

#include <deque>
#include <map>
#include <set>

using namespace orvex_host;

namespace {

// The nodes one step from `node` in the walk's direction, in connection
// order (a node reached twice is listed twice; the walk skips it).
std::vector<Node*> neighbours(const Scene& scene, const Node* node, bool upstream) {
    std::vector<Node*> result;
    if (upstream) {
        for (const Connection* c : scene.connectionTable().inputsOf(node)) {
            result.push_back(c->srcNode);
        }
    } else {
        for (const Connection* c : scene.connectionTable().outputsOf(node)) {
            result.push_back(c->dstNode);
        }
    }
    return result;
}

// From a plug, the first step follows only that plug's own connections.
std::vector<Node*> plugNeighbours(const Scene& scene, const Node* node, const PlugAddress& plug,
                                  bool upstream) {
    std::vector<Node*> result;
    if (upstream) {
        if (const Connection* c = scene.sourceOf(node, plug)) {
            result.push_back(c->srcNode);
        }
    } else {
        for (const Connection* c : scene.connectionTable().destinationsOf(node, plug)) {
            result.push_back(c->dstNode);
        }
    }
    return result;
}

} // namespace

MItDependencyGraph::MItDependencyGraph(MPlug& rootPlug, MFn::Type filter, Direction direction,
                                       Traversal traversal, Level, MStatus* status)
    : rootPlug_(rootPlug), rootNode_(rootPlug.node()), fromPlug_(true), filter_(filter),
      direction_(direction), traversal_(traversal) {
    bool ok = !rootPlug.isNull() && !faultActive("MItDependencyGraph");
    if (ok) {
        ready_ = true;
        walk();
    }
    reportStatus(status, ok);
}

MItDependencyGraph::MItDependencyGraph(MObject& rootNode, MFn::Type filter, Direction direction,
                                       Traversal traversal, Level, MStatus* status)
    : rootNode_(rootNode), filter_(filter), direction_(direction), traversal_(traversal) {
    bool ok = ObjectAccess::node(rootNode) != nullptr && !faultActive("MItDependencyGraph");
    if (ok) {
        ready_ = true;
        walk();
    }
    reportStatus(status, ok);
}

void MItDependencyGraph::walk() {
    nodes_.clear();
    position_ = 0;
    Node* root = ObjectAccess::node(rootNode_);
    if (!ready_ || !root) {
        return;
    }
    const Scene& scene = currentScene();
    const bool upstream = direction_ == kUpstream;
    const Kind filter = kindOf(filter_);
    auto passes = [&](const Node* n) { return filter == Kind::Invalid || kindIs(n->kind(), filter); };

    // The steps from each node the walk enters, listed when it first leaves it.
    std::map<const Node*, std::vector<Node*>> next;
    next[root] = fromPlug_ ? plugNeighbours(scene, root, ObjectAccess::plugAddress(rootPlug_), upstream)
                           : neighbours(scene, root, upstream);
    auto stepsFrom = [&](const Node* n) -> const std::vector<Node*>& {
        auto it = next.find(n);
        if (it == next.end()) {
            it = next.emplace(n, neighbours(scene, n, upstream)).first;
        }
        return it->second;
    };

    std::set<const Node*> seen{root};
    if (passes(root)) {
        nodes_.push_back(rootNode_);
    }
    auto enter = [&](Node* n) {
        if (!seen.insert(n).second) {
            return false;
        }
        bool pass = passes(n);
        if (pass) {
            nodes_.push_back(ObjectAccess::fromNode(n));
        }
        return pass || !pruning_;
    };
    if (traversal_ == kBreadthFirst) {
        std::deque<const Node*> queue{root};
        while (!queue.empty()) {
            const Node* n = queue.front();
            queue.pop_front();
            for (Node* m : stepsFrom(n)) {
                if (enter(m)) {
                    queue.push_back(m);
                }
            }
        }
        return;
    }
    // Depth-first, pre-order: a stack of (node, next step to take).
    std::vector<std::pair<const Node*, size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [n, step] = stack.back();
        const std::vector<Node*>& steps = stepsFrom(n);
        if (step >= steps.size()) {
            stack.pop_back();
            continue;
        }
        Node* m = steps[step++];
        if (enter(m)) {
            stack.push_back({m, 0});
        }
    }
}

bool MItDependencyGraph::isDone(MStatus* status) const {
    reportStatus(status, true);
    return position_ >= nodes_.size();
}

MStatus MItDependencyGraph::next() {
    if (position_ >= nodes_.size()) {
        return MS::kFailure;
    }
    ++position_;
    return MS::kSuccess;
}

MStatus MItDependencyGraph::reset() {
    position_ = 0;
    return MS::kSuccess;
}

MObject MItDependencyGraph::thisNode(MStatus* status) const {
    bool ok = position_ < nodes_.size();
    reportStatus(status, ok);
    return ok ? nodes_[position_] : MObject();
}

MStatus MItDependencyGraph::disablePruningOnFilter() {
    pruning_ = false;
    walk();
    return MS::kSuccess;
}

MStatus MItDependencyGraph::enablePruningOnFilter() {
    pruning_ = true;
    walk();
    return MS::kSuccess;
}
