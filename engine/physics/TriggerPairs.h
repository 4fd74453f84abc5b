#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/PhysicsShape.h"

namespace engine {

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerCall {
    TriggerPhase phase;
    ShapeId a;
    ShapeId b;
};

// Turns the begin/end reports collected during a step (one per touching fixture pair, so a
// terrain chain can report many) into one enter, a stay on every step and one exit per pair of
// shapes. Reports are only counted here; the calls are worked out when the step is over.
class TriggerPairs final {
public:
    void begin(ShapeId a, ShapeId b) { queue_.push_back({key(a, b), +1}); }
    void end(ShapeId a, ShapeId b) { queue_.push_back({key(a, b), -1}); }

    // Appends this step's calls to `out`: enters and exits in report order, then a stay for
    // every pair still overlapping (the entering ones included), in a fixed order.
    void collect(std::vector<TriggerCall>& out);

    // Drops every pair of the shape and returns them (for exits delivered at once).
    std::vector<ShapeId> forget(ShapeId shape);
    bool overlapping(ShapeId a, ShapeId b) const;
    std::size_t pairCount() const { return counts_.size(); }
    // Counts the calls that changed which pairs overlap (collect and forget).
    std::uint64_t revision() const { return revision_; }

    static std::uint64_t key(ShapeId a, ShapeId b) {
        const ShapeId lo = a < b ? a : b;
        const ShapeId hi = a < b ? b : a;
        return (static_cast<std::uint64_t>(lo) << 32) | hi;
    }
    static ShapeId first(std::uint64_t key) { return static_cast<ShapeId>(key >> 32); }
    static ShapeId second(std::uint64_t key) { return static_cast<ShapeId>(key & 0xFFFFFFFFu); }

private:
    struct Report {
        std::uint64_t key;
        int delta;
    };
    struct Touched {
        std::uint64_t key;
        bool before;
        bool everPositive;
    };
    std::vector<Report> queue_;
    std::vector<Touched> touched_;
    std::map<std::uint64_t, int> counts_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
