#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform random numbers; the same seed gives the same sequence on every machine
// (the distributions are computed here, not by the standard library's unspecified ones).
class Random final {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    // [0, 1)
    double value() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }
    // [min, max] for floats
    float range(float min, float max) { return min + static_cast<float>(value()) * (max - min); }
    // [min, max) for integers; min when the range is empty
    int range(int min, int max) {
        if (max <= min)
            return min;
        return min + static_cast<int>(engine_() % static_cast<uint64_t>(max - min));
    }
    uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
