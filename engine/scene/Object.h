#pragma once
// Base of everything in the scene graph that can be destroyed and referred to weakly.
#include <concepts>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and the handles to it; the object clears `alive` when it dies.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (token_)
            token_->alive = false;
    }

    // Created on first use so that objects nobody refers to cost no allocation.
    const std::shared_ptr<LifeToken>& lifeToken() const {
        if (!token_)
            token_ = std::make_shared<LifeToken>();
        return token_;
    }

private:
    mutable std::shared_ptr<LifeToken> token_;
};

// Weak reference to an object, a component or an interface a component implements. Reads as
// null once the target has been destroyed (deferred destroys: at the end of the frame).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    Handle(T& target) { reset(&target); }
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other)
        : token_(other.token()), ptr_(other.unsafeRaw()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_.reset();
        if (!target)
            return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token_ = static_cast<const Object*>(target)->lifeToken();
        } else {
            // An interface: the object behind it must be an engine Object.
            static_assert(std::is_polymorphic_v<T>, "Handle<T> needs an Object or an interface");
            const auto* object = dynamic_cast<const Object*>(target);
            if (object) {
                token_ = object->lifeToken();
            } else {
                ptr_ = nullptr;
            }
        }
    }

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

    // For conversions between handle types only.
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    T* unsafeRaw() const { return ptr_; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
