#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace Trelvex {

// A vector that a window slides over: items leave at the front one or two a frame and come in
// at the back. The emptied front slots are closed up together once they are half of it, so
// sliding neither shifts the whole list every frame nor allocates once it has grown.
template <class T>
class SlidingVector final {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    void reserve(std::size_t n) { items_.reserve(n); }
    std::size_t size() const { return items_.size() - head_; }
    bool empty() const { return items_.size() == head_; }

    T& operator[](std::size_t i) { return items_[head_ + i]; }
    const T& operator[](std::size_t i) const { return items_[head_ + i]; }
    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }
    iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return items_.end(); }

    void push_back(T item) { items_.push_back(std::move(item)); }
    void pop_back() {
        items_.pop_back();
        if (items_.size() == head_) {
            clear();
        }
    }
    void pop_front() {
        items_[head_] = T();
        ++head_;
        if (head_ * 2 >= items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }
    void clear() {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;
};

}  // namespace Trelvex
