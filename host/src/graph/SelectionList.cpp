#include "graph/SelectionList.h"

#include <algorithm>

namespace orvex_host {

long SelectionList::find(const SelectionItem& item) const {
    auto ofNode = positions_.find(item.node);
    if (ofNode == positions_.end()) {
        return -1;
    }
    for (size_t at : ofNode->second) {
        if (items_[at].path == item.path) {
            return static_cast<long>(at);
        }
    }
    return -1;
}

void SelectionList::add(SelectionItem item) {
    if (!item.node || contains(item)) {
        return;
    }
    positions_[item.node].push_back(items_.size());
    items_.push_back(std::move(item));
}

void SelectionList::remove(const SelectionItem& item) {
    const long at = find(item);
    if (at < 0) {
        return;
    }
    std::vector<size_t>& ofNode = positions_[item.node];
    ofNode.erase(std::find(ofNode.begin(), ofNode.end(), static_cast<size_t>(at)));
    if (ofNode.empty()) {
        positions_.erase(item.node);
    }
    items_[static_cast<size_t>(at)] = SelectionItem();
    // Closing the gaps once they are as many as the items keeps the cost of
    // each removal constant on average.
    if (++gaps_ * 2 > items_.size()) {
        closed();
    }
}

void SelectionList::clear() {
    items_.clear();
    positions_.clear();
    gaps_ = 0;
}

const std::vector<SelectionItem>& SelectionList::closed() const {
    if (gaps_ == 0) {
        return items_;
    }
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [](const SelectionItem& item) { return item.node == nullptr; }),
                 items_.end());
    positions_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        positions_[items_[i].node].push_back(i);
    }
    gaps_ = 0;
    return items_;
}

} // namespace orvex_host
