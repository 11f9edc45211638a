#pragma once
// The scene's active selection: items in the order they were selected, each
// a node and, for a DAG node, the one path of it that was picked. Finding a
// node's items costs what that node's own items cost, and taking items out
// leaves gaps that are closed up once many have gathered or when the list is
// next read, so a file that selects or deselects many nodes one statement at
// a time reads in linear time.

#include "graph/Node.h"

#include <cstddef>
#include <map>
#include <vector>

namespace orvex_host {

struct SelectionItem {
    Node* node = nullptr;
    DagChain path; // empty for a dependency node
};

class SelectionList {
public:
    using const_iterator = std::vector<SelectionItem>::const_iterator;

    size_t size() const { return items_.size() - gaps_; }
    bool empty() const { return size() == 0; }
    const SelectionItem& operator[](size_t i) const { return closed()[i]; }
    const_iterator begin() const { return closed().begin(); }
    const_iterator end() const { return closed().end(); }

    bool contains(const SelectionItem& item) const { return find(item) >= 0; }
    // Appends the item unless it is already selected.
    void add(SelectionItem item);
    void push_back(SelectionItem item) { add(std::move(item)); }
    // Takes the item out if it is selected.
    void remove(const SelectionItem& item);
    void clear();

private:
    // The position of the item in items_, or -1.
    long find(const SelectionItem& item) const;
    // The items without gaps.
    const std::vector<SelectionItem>& closed() const;

    // Mutable so that reading the list can close its gaps first.
    mutable std::vector<SelectionItem> items_;                     // a gap has a null node
    mutable std::map<const Node*, std::vector<size_t>> positions_; // of each node's items
    mutable size_t gaps_ = 0;
};

} // namespace orvex_host
