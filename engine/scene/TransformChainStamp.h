#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/Transform.h"

namespace engine {

// The versions of a transform and of every transform above it, as they were at one moment. As
// long as they all still match, a world pose worked out then holds bit for bit, and a reader
// need not walk the chain's arithmetic again. Deeper trees than it holds always count as
// changed.
class TransformChainStamp final {
public:
    // Remembers the chain of `t`; returns how many parents it has.
    int remember(const Transform& t) {
        int length = 0;
        int depth = -1;
        for (const Transform* at = &t; at != nullptr; at = at->parent()) {
            if (length < kCapacity) {
                chain_[static_cast<std::size_t>(length)] = {at, at->version()};
                ++length;
            } else {
                length = kCapacity + 1;
            }
            ++depth;
        }
        length_ = length > kCapacity ? 0 : length;
        return depth;
    }
    bool unchanged(const Transform& t) const {
        if (length_ == 0) {
            return false;
        }
        int i = 0;
        for (const Transform* at = &t; at != nullptr; at = at->parent(), ++i) {
            if (i == length_) {
                return false;
            }
            const Entry& entry = chain_[static_cast<std::size_t>(i)];
            if (entry.transform != at || entry.version != at->version()) {
                return false;
            }
        }
        return i == length_;
    }
    void forget() { length_ = 0; }

private:
    struct Entry {
        const Transform* transform = nullptr;
        std::uint32_t version = 0;
    };
    static constexpr int kCapacity = 8;
    std::array<Entry, kCapacity> chain_{};
    int length_ = 0;  // 0: nothing remembered
};

}  // namespace engine
