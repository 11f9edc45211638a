#pragma once
// The scene: nodes in creation order, the DAG below the world, the
// connections in the order made, the active selection and the scene-wide
// settings.

#include "graph/Connections.h"
#include "graph/DagPathText.h"
#include "graph/Node.h"
#include "graph/SelectionList.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvex_host {

struct SceneSettings {
    double linearUnitToCm = 1.0; // internal length of one UI unit
    double angleUnitToRad = kRadiansPerDegree;
    std::string linearUnitName = "centimeter";
    std::string angleUnitName = "degree";
    std::string timeUnitName = "film";
    std::string sceneName; // empty for an untitled scene
    // The file's fileInfo entries (key, value) in the order first given.
    std::vector<std::pair<std::string, std::string>> fileInfo;
    // Statements of the file that were skipped because they name a node the
    // file never creates.
    int skippedStatements = 0;
};

class Scene {
public:
    // A new scene: the world, and with `startupNodes` the nodes every new
    // host scene holds (startup cameras, default shading nodes...).
    explicit Scene(bool startupNodes = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* world() const { return world_; }
    const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }

    // Creates a node; a DG node's name is made unique in the scene, a DAG
    // node's among its siblings (the host appends a number, as it does for
    // duplicate names).  `parent` is null for a top-level DAG node.
    Node* createNode(const NodeType& type, const std::string& name, Node* parent = nullptr);
    // Adds `parent` as a further DAG parent of `child` (instancing) or moves
    // the child below `parent` when `addInstance` is false.
    bool parent(Node* child, Node* newParent, bool addInstance, std::string& error);
    void rename(Node* node, const std::string& newName);

    // Finds a node by name, by "|full|path" or by "partial|path", with "->"
    // for the step into a shape's underworld; a leading ':' (root
    // namespace) is ignored.  Null when missing or ambiguous; `ambiguous`
    // tells the two apart.
    Node* find(const std::string& nameOrPath, bool* ambiguous = nullptr) const;
    // The children of `parent` (the world for top-level nodes) that bear
    // `name`, in the parent's order. Looks through the parent's children or
    // the nodes of that name, whichever are fewer, so that neither a crowded
    // parent nor a common name makes it walk the scene.
    std::vector<Node*> childrenNamed(const Node* parent, const std::string& name) const;

    bool connect(Node* src, const PlugAddress& srcAddr, Node* dst, const PlugAddress& dstAddr, bool force,
                 std::string& error);
    void disconnect(Node* src, const PlugAddress& srcAddr, Node* dst, const PlugAddress& dstAddr);
    // Every connection in the order made (see ConnectionTable for the
    // queries by node and plug, each costing what that node's or plug's own
    // connections cost).
    ConnectionList connections() const { return connections_.all(); }
    const ConnectionTable& connectionTable() const { return connections_; }
    // The connection that feeds the plug, if any.
    const Connection* sourceOf(const Node* node, const PlugAddress& addr) const {
        return connections_.sourceOf(node, addr);
    }
    // Whether any plug of the node is fed by a connection.
    bool hasInputs(const Node* node) const { return connections_.hasInputs(node); }

    // True the first time a key is given: notices the host gives once per
    // scene (for example once per node type whose values it does not
    // compute) remember their keys here.
    bool firstNotice(const std::string& key) const { return notices_.insert(key).second; }

    // The type name a scene file gave a node of a type the host does not
    // model (the node's type is then one of the generic ones); empty for
    // every other node.
    void setWrittenTypeName(const Node* node, const std::string& typeName) { writtenTypes_[node] = typeName; }
    const std::string& writtenTypeName(const Node* node) const;

    // The time node (time1), whose output is the current time; null in a
    // scene without one.
    const Node* timeNode() const;

    // DAG paths. Names join their nodes with '|', and with "->|" where a
    // path steps from a shape into its underworld.
    std::vector<DagChain> pathsOf(Node* node) const;
    DagChain firstPath(Node* node) const; // parent 0 at every level
    static std::string fullPathName(const DagChain& path);
    std::string partialPathName(const DagChain& path) const;

    SceneSettings& settings() { return settings_; }
    const SceneSettings& settings() const { return settings_; }
    SelectionList& selection() { return selection_; }

private:
    std::string uniqueName(const std::string& wanted, Node* parent) const;
    Node* findDown(const std::vector<Node*>& firsts, const WrittenPath& path, bool* ambiguous) const;
    Node* findUp(const std::vector<Node*>& leaves, const WrittenPath& path, bool* ambiguous) const;
    bool isAncestorOrSelf(const Node* ancestor, const Node* node) const;
    void placeInUnderworld(Node* node);
    std::string underworldRun(const DagChain& path, size_t root) const;
    void invalidatePaths() { pathCacheValid_ = false; }
    void buildPathCache() const;

    std::vector<std::unique_ptr<Node>> nodes_;
    Node* world_ = nullptr;
    ConnectionTable connections_;
    SceneSettings settings_;
    SelectionList selection_;
    uint64_t nextSerial_ = 0;

    std::map<std::string, std::vector<Node*>> byName_;
    std::map<std::string, unsigned> dgNameCount_; // DG nodes by name (their names are unique)
    // For each parent (null for DG nodes) and name stem, the lowest number
    // that may still be free (see uniqueName).
    mutable std::map<std::pair<const Node*, std::string>, unsigned> suffixHints_;
    mutable std::set<std::string> notices_;
    std::map<const Node*, std::string> writtenTypes_;
    mutable const Node* timeNode_ = nullptr;

    // Every DAG path of the scene, each as its last node and the path of its
    // parent (-1 at the top), so that the cache grows with the number of
    // paths and not with their lengths (a chain of 10,000 nested nodes has
    // 10,000 paths of up to 10,000 nodes).
    struct PathLink {
        Node* node;
        int parent;
    };
    mutable bool pathCacheValid_ = false;
    mutable std::vector<PathLink> pathLinks_;
    mutable std::map<std::string, std::vector<int>> pathsByLeafName_; // indices into pathLinks_
    // The paths ending in each node, as the last of them and, for each path,
    // the one listed before it with the same node (-1 for none), so that
    // finding a path costs what its own node's paths cost even where many
    // nodes share its name. Looked up by node, never walked.
    mutable std::unordered_map<const Node*, int> lastPathOfNode_;
    mutable std::vector<int> earlierPathOfNode_;
    // Partial path names by path, filled for all paths of one leaf name at
    // once the first time one of them is asked for; cleared with the cache.
    mutable std::map<int, std::string> partialNames_;
    DagChain chainOf(int link) const;
    // The cached path that is this chain, or -1.
    int linkOf(const DagChain& path) const;
    void namePathsEndingIn(const std::string& leafName) const;
};

} // namespace orvex_host
