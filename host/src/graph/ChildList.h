#pragma once
// A DAG node's children in parenting order. Like a vector, but taking one
// out costs the distance to the nearer end rather than to the back, so that
// a file that moves its nodes one by one below a new parent (in the order it
// created them, or the reverse) reads in linear time.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace orvex_host {

struct Node;

class ChildList {
public:
    using const_iterator = std::vector<Node*>::const_iterator;
    using const_reverse_iterator = std::vector<Node*>::const_reverse_iterator;

    const_iterator begin() const { return slots_.begin() + static_cast<std::ptrdiff_t>(first_); }
    const_iterator end() const { return slots_.end(); }
    const_reverse_iterator rbegin() const { return slots_.rbegin(); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return slots_.size() - first_; }
    bool empty() const { return size() == 0; }
    Node* operator[](size_t i) const { return slots_[first_ + i]; }
    Node* at(size_t i) const {
        if (i >= size()) {
            throw std::out_of_range("ChildList::at");
        }
        return (*this)[i];
    }
    Node* front() const { return slots_[first_]; }
    Node* back() const { return slots_.back(); }

    void push_back(Node* child) { slots_.push_back(child); }

    // Takes the child out, looking for it from both ends at once; false when
    // it is not there.
    bool remove(const Node* child) {
        const size_t n = size();
        for (size_t step = 0; step < (n + 1) / 2; ++step) {
            if ((*this)[step] == child) {
                removeAt(step);
                return true;
            }
            if ((*this)[n - 1 - step] == child) {
                removeAt(n - 1 - step);
                return true;
            }
        }
        return false;
    }

private:
    // Closes the gap from whichever side is shorter.
    void removeAt(size_t i) {
        if (i < size() - 1 - i) {
            auto from = slots_.begin() + static_cast<std::ptrdiff_t>(first_);
            std::move_backward(from, from + static_cast<std::ptrdiff_t>(i),
                               from + static_cast<std::ptrdiff_t>(i) + 1);
            ++first_;
            if (first_ * 2 > slots_.size()) {
                slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(first_));
                first_ = 0;
            }
        } else {
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(first_ + i));
        }
    }

    std::vector<Node*> slots_; // the children from slots_[first_] on
    size_t first_ = 0;
};

} // namespace orvex_host
