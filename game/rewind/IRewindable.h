#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "common/BitCast.h"

namespace Trelvex {

// A recorded state of one object. Each rewindable script has its own kind; records and their
// states are pooled, so a state is refilled in place far more often than it is made.
class RewindState {
public:
    virtual ~RewindState() = default;
    // The debugging text form of the record.
    virtual std::string ToString() const { return std::string(); }
    // True only when restoring `other` would put back exactly what restoring this does (so a
    // rewinder may keep one of them). Kinds that cannot tell say false.
    virtual bool Equals(const RewindState& other) const {
        (void)other;
        return false;
    }
};

// Bit for bit, so that 0 and -0 differ: a restored value must be the saved one exactly.
inline bool sameBits(float a, float b) {
    return bitCast<std::uint32_t>(a) == bitCast<std::uint32_t>(b);
}

// Implemented by game scripts whose state a rewind must put back.
class IRewindable {
public:
    virtual ~IRewindable() = default;
    // The kind of the script's state record.
    virtual std::type_index GetStateType() const = 0;
    // Fills `existingState` with the current state when it is given and of the right kind, else
    // makes a new record; returns the record.
    virtual std::unique_ptr<RewindState> RewindGetState(
        std::unique_ptr<RewindState> existingState) = 0;
    virtual void RewindSetState(const RewindState& state) = 0;
};

// `state` as a T when it is exactly one (record kinds are final), else null: a comparison where
// a cast would search the class tree.
template <class T>
const T* asStateKind(const RewindState& state) {
    return typeid(state) == typeid(T) ? static_cast<const T*>(&state) : nullptr;
}

// Refills `existing` when it is a T, else makes a new T.
template <class T>
std::unique_ptr<T> reuseRewindState(std::unique_ptr<RewindState> existing) {
    if (existing != nullptr) {
        // Pooled states are nearly always exactly a T (the pools are kept per kind); that test
        // is a comparison, where a cast searches the class tree every save of every rewinder.
        const RewindState& held = *existing;
        auto* typed = typeid(held) == typeid(T) ? static_cast<T*>(existing.get())
                                                : dynamic_cast<T*>(existing.get());
        if (typed != nullptr) {
            existing.release();
            return std::unique_ptr<T>(typed);
        }
    }
    return std::make_unique<T>();
}

}  // namespace Trelvex
