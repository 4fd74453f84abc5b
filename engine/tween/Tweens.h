#pragma once
// Value animations for menus and effects. They run on unscaled time by default so the menus
// keep moving while the game is paused. Targets are reached through setter callbacks; see
// TransformTweens.h for transforms.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Easing.h"

namespace engine {

using TweenId = uint64_t;
inline constexpr TweenId kNoTween = 0;

class Tweens;

// Returned by the Tweens factory functions to set options. Use it right away: it is valid
// until the next Tweens::update.
class TweenBuilder final {
public:
    TweenBuilder& ease(Ease e);
    // Seconds before the tween starts; a tween that reads its start value reads it then.
    TweenBuilder& delay(float seconds);
    // There and back (each way lasting the duration); cycles < 0 runs until killed.
    TweenBuilder& pingPong(int cycles = -1);
    // Plays from the start again; times < 0 runs until killed.
    TweenBuilder& repeat(int times = -1);
    TweenBuilder& tag(std::string tag);
    // Called once after the last cycle (never for endless loops or killed tweens).
    TweenBuilder& onComplete(std::function<void()> fn);
    // Runs on scaled game time instead (pauses with the game).
    TweenBuilder& useScaledTime(bool scaled = true);
    // Dropped without a callback when this object is destroyed.
    TweenBuilder& owner(const Object* object);

    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }

private:
    friend class Tweens;
    struct Data;
    TweenBuilder(Data* data, TweenId id) : data_(data), id_(id) {}
    Data* data_;
    TweenId id_;
};

class Tweens final {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // From a fixed start value to a target.
    TweenBuilder value(float from, float to, float duration, std::function<void(float)> set);
    TweenBuilder value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
    TweenBuilder value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
    // Start value read from a getter when the tween starts (after its delay).
    TweenBuilder to(std::function<float()> get, float to, float duration,
                    std::function<void(float)> set);
    TweenBuilder to(std::function<Vec2()> get, Vec2 to, float duration,
                    std::function<void(Vec2)> set);
    TweenBuilder to(std::function<Vec3()> get, Vec3 to, float duration,
                    std::function<void(Vec3)> set);
    // Raw form: apply receives the eased progress (0..1), begin runs when the tween starts.
    TweenBuilder custom(float duration, std::function<void(float)> apply,
                        std::function<void()> begin = {});

    // All return whether / how many tweens were stopped; no completion callback runs.
    bool kill(TweenId id);
    int killTag(std::string_view tag);
    int killOwner(const Object& owner);
    void killAll();
    bool active(TweenId id) const;
    int countTag(std::string_view tag) const;
    std::size_t size() const;

    // The tween phase of a frame.
    void update(float unscaledDt, float scaledDt);

private:
    TweenBuilder::Data* find(TweenId id) const;
    std::vector<std::unique_ptr<TweenBuilder::Data>> tweens_;
    std::vector<TweenId> ids_;  // of tweens_, in the same order
    TweenId nextId_ = 1;
};

}  // namespace engine
