#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Trelvex {

// A list of free objects for reuse. Taking from an empty pool makes a new object; giving one
// back keeps it (and whatever it holds) for the next taker.
template <class T>
class GenericObjectPool final {
public:
    explicit GenericObjectPool(std::size_t capacity) { free_.reserve(capacity); }

    // The last free object, or a new one (passed to onNewInstance) when none is free.
    template <class OnNew>
    std::unique_ptr<T> GetObject(OnNew&& onNewInstance) {
        if (free_.empty()) {
            auto made = std::make_unique<T>();
            onNewInstance(*made);
            return made;
        }
        std::unique_ptr<T> taken = std::move(free_.back());
        free_.pop_back();
        return taken;
    }
    std::unique_ptr<T> GetObject() {
        return GetObject([](T&) {});
    }

    template <class OnDismiss>
    void ReturnObject(std::unique_ptr<T> object, OnDismiss&& onDismissInstance) {
        if (!object) {
            return;
        }
        onDismissInstance(*object);
        free_.push_back(std::move(object));
    }
    void ReturnObject(std::unique_ptr<T> object) {
        ReturnObject(std::move(object), [](T&) {});
    }

    // Returns every object of the list, from the last to the first, emptying the list.
    template <class OnDismiss>
    void Clear(std::vector<std::unique_ptr<T>>& objects, OnDismiss&& onDismissInstance) {
        while (!objects.empty()) {
            std::unique_ptr<T> object = std::move(objects.back());
            objects.pop_back();
            ReturnObject(std::move(object), onDismissInstance);
        }
    }

    std::size_t freeCount() const { return free_.size(); }

private:
    std::vector<std::unique_ptr<T>> free_;
};

}  // namespace Trelvex
