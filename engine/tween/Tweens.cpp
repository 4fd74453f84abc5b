/*
 * Keeps a list of running animations and advances them once a frame. The value and to families
 * reduce each typed animation to an apply callback and an optional begin callback, and custom
 * stores these in a Data object that the returned TweenBuilder then configures. On each update a
 * tween waits out its delay, runs begin once, and then feeds eased progress to apply until its
 * cycles are used up. Killing or finishing only sets a flag; the sweep at the end of update frees
 * the flagged tweens.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace engine {

// State of one tween. It lives on the heap because TweenBuilder and the loop in update hold plain
// pointers or references to it while the list may grow.
struct TweenBuilder::Data {
    TweenId id = kNoTween;
    float duration = 0.0f;
    float delay = 0.0f;
    // Counts from the first update and includes the delay.
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    bool pingPong = false;
    int cycles = 1;  // legs pairs for ping-pong, plays for repeat; < 0 endless
    bool scaled = false;
    bool begun = false;
    bool dead = false;
    std::string tag;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> complete;
    std::shared_ptr<LifeToken> owner;
};

TweenBuilder& TweenBuilder::ease(Ease e) {
    data_->ease = e;
    return *this;
}
TweenBuilder& TweenBuilder::delay(float seconds) {
    data_->delay = std::max(0.0f, seconds);
    return *this;
}
// Shares the cycles field with repeat, so whichever of the two is called last decides the mode.
TweenBuilder& TweenBuilder::pingPong(int cycles) {
    data_->pingPong = true;
    data_->cycles = cycles;
    return *this;
}
TweenBuilder& TweenBuilder::repeat(int times) {
    data_->pingPong = false;
    data_->cycles = times;
    return *this;
}
TweenBuilder& TweenBuilder::tag(std::string tag) {
    data_->tag = std::move(tag);
    return *this;
}
TweenBuilder& TweenBuilder::onComplete(std::function<void()> fn) {
    data_->complete = std::move(fn);
    return *this;
}
TweenBuilder& TweenBuilder::useScaledTime(bool scaled) {
    data_->scaled = scaled;
    return *this;
}
TweenBuilder& TweenBuilder::owner(const Object* object) {
    if (object) {
        data_->owner = object->lifeToken();
    } else {
        data_->owner.reset();
    }
    return *this;
}

// Defined here, where Data is complete, because destroying the unique_ptr elements needs the full
// type.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenBuilder Tweens::custom(float duration, std::function<void(float)> apply,
                            std::function<void()> begin) {
    auto data = std::make_unique<TweenBuilder::Data>();
    data->id = nextId_++;
    data->duration = std::max(0.0f, duration);
    data->apply = std::move(apply);
    data->begin = std::move(begin);
    // The builder keeps a raw pointer, taken before ownership moves into tweens_. It dangles once
    // update has swept the tween away.
    TweenBuilder builder(data.get(), data->id);
    // The two lists must grow together, since find uses an index from ids_ to reach into tweens_.
    ids_.push_back(data->id);
    tweens_.push_back(std::move(data));
    return builder;
}

namespace {
template <class T>
T lerpValue(T a, T b, float t) {
    if constexpr (std::is_same_v<T, float>) {
        return a + (b - a) * t;
    } else {
        return T::lerp(a, b, t);
    }
}

// The start value is already known, so the begin callback is left empty and update skips it.
template <class T>
std::pair<std::function<void(float)>, std::function<void()>> fixedFrom(T from, T to,
                                                                       std::function<void(T)> set) {
    return {[from, to, set = std::move(set)](float t) { set(lerpValue(from, to, t)); }, {}};
}

template <class T>
std::pair<std::function<void(float)>, std::function<void()>> readFrom(std::function<T()> get, T to,
                                                                      std::function<void(T)> set) {
    // Shared by both callbacks: begin stores the getter's value here, and apply reads it on each
    // later call. Update runs begin first, so apply does not see the default value.
    auto from = std::make_shared<T>();
    return {[from, to, set = std::move(set)](float t) { set(lerpValue(*from, to, t)); },
            [from, get = std::move(get)] { *from = get(); }};
}
}  // namespace

TweenBuilder Tweens::value(float from, float to, float duration, std::function<void(float)> set) {
    auto [apply, begin] = fixedFrom<float>(from, to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}
TweenBuilder Tweens::value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set) {
    auto [apply, begin] = fixedFrom<Vec2>(from, to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}
TweenBuilder Tweens::value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
    auto [apply, begin] = fixedFrom<Vec3>(from, to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}
TweenBuilder Tweens::to(std::function<float()> get, float to, float duration,
                        std::function<void(float)> set) {
    auto [apply, begin] = readFrom<float>(std::move(get), to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}
TweenBuilder Tweens::to(std::function<Vec2()> get, Vec2 to, float duration,
                        std::function<void(Vec2)> set) {
    auto [apply, begin] = readFrom<Vec2>(std::move(get), to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}
TweenBuilder Tweens::to(std::function<Vec3()> get, Vec3 to, float duration,
                        std::function<void(Vec3)> set) {
    auto [apply, begin] = readFrom<Vec3>(std::move(get), to, std::move(set));
    return custom(duration, std::move(apply), std::move(begin));
}

TweenBuilder::Data* Tweens::find(TweenId id) const {
    // Tweens are appended with rising ids and only ever erased, so the list stays sorted: a
    // level's hundreds of swaying plants each ask about their own tween every frame. The ids
    // sit apart from the tweens, so the search reads one small array.
    const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id
               ? tweens_[static_cast<std::size_t>(it - ids_.begin())].get()
               : nullptr;
}

// The tween stays in the list until the next sweep, so a second kill of the same id finds it dead
// and returns false.
bool Tweens::kill(TweenId id) {
    TweenBuilder::Data* t = find(id);
    if (t == nullptr || t->dead) {
        return false;
    }
    t->dead = true;
    return true;
}

int Tweens::killTag(std::string_view tag) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t->dead && t->tag == tag) {
            t->dead = true;
            ++n;
        }
    }
    return n;
}

int Tweens::killOwner(const Object& owner) {
    const auto& token = owner.lifeToken();
    int n = 0;
    for (auto& t : tweens_) {
        if (!t->dead && t->owner == token) {
            t->dead = true;
            ++n;
        }
    }
    return n;
}

// Nothing is erased here, which lets a callback call this while update is still walking the list.
void Tweens::killAll() {
    for (auto& t : tweens_) t->dead = true;
}

bool Tweens::active(TweenId id) const {
    const TweenBuilder::Data* t = find(id);
    return t != nullptr && !t->dead;
}

int Tweens::countTag(std::string_view tag) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [tag](const auto& t) {
        return !t->dead && t->tag == tag;
    }));
}

std::size_t Tweens::size() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

void Tweens::update(float unscaledDt, float scaledDt) {
    // Callbacks may add or kill tweens: new ones wait for the next frame, and the Data
    // objects stay put because they are held by pointer.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenBuilder::Data& t = *tweens_[i];
        if (t.dead)
            continue;
        // A tween without an owner has a null token and skips this test.
        if (t.owner && !t.owner->alive) {
            t.dead = true;
            continue;
        }
        // The whole frame delta is added before the first apply, so a linear tween of 0.5 seconds
        // with a delta of 0.1 starts at 0.2, not 0.
        t.elapsed += t.scaled ? scaledDt : unscaledDt;
        if (t.elapsed < t.delay)
            continue;
        if (!t.begun) {
            t.begun = true;
            if (t.begin)
                t.begin();
            // The begin callback may have killed this tween, in which case apply must not run.
            if (t.dead)
                continue;
        }
        const float run = t.elapsed - t.delay;
        // One play is a single leg, or there and back for ping-pong.
        const float legs = t.pingPong ? 2.0f : 1.0f;
        const float playLength = t.duration * legs;
        bool finished = false;
        float progress = 0.0f;  // 0..1 along the current leg
        bool backwards = false;
        // Without a length there is nothing to divide by, so the end value is applied at once: the
        // target, or the start for ping-pong. An endless tween stays alive and applies it again
        // each frame.
        if (playLength <= 0.0f) {
            finished = t.cycles >= 0;
            progress = 1.0f;
            backwards = t.pingPong;
        } else {
            float plays = run / playLength;
            // With 0 cycles this holds on the first pass, so the end value is applied once and the
            // tween finishes.
            if (t.cycles >= 0 && plays >= static_cast<float>(t.cycles)) {
                finished = true;
                progress = 1.0f;
                backwards = t.pingPong;
            } else {
                // Dropping the whole plays leaves the time inside the current one. With duration 2
                // and repeat(3), run 5 is 2.5 plays, so inPlay is 5 - 2 * 2 = 1 and progress is
                // 0.5; the tween finishes at run 6.
                float inPlay = run - static_cast<float>(static_cast<long long>(plays)) * playLength;
                // With duration 2 and ping-pong, run 2.5 falls 0.5 into the way back. Progress is
                // then 0.25, and the curve is read at 0.75.
                if (t.pingPong && inPlay >= t.duration) {
                    backwards = true;
                    inPlay -= t.duration;
                }
                progress = t.duration > 0.0f ? inPlay / t.duration : 1.0f;
            }
        }
        // The way back retraces the curve of the way there.
        const float eased =
            backwards ? evaluateEase(t.ease, 1.0f - progress) : evaluateEase(t.ease, progress);
        if (t.apply)
            t.apply(eased);
        // A tween killed by its own apply does not report completion.
        if (finished && !t.dead) {
            // Set before the callback, so active is already false for this id inside it.
            t.dead = true;
            auto complete = std::move(t.complete);
            if (complete)
                complete();
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // Survivors slide down in both lists at the same index and keep their order, which the
        // binary search in find relies on. While nothing has been dropped, kept equals i and the
        // unique_ptr is moved onto itself, which keeps its pointer.
        if (!tweens_[i]->dead) {
            ids_[kept] = ids_[i];
            tweens_[kept++] = std::move(tweens_[i]);
        }
    }
    // Cuts off the leftover tail, which frees the dead tweens still held there. Tweens added
    // during this update lie past count but are covered by the sweep, so they are kept.
    tweens_.resize(kept);
    ids_.resize(kept);
}

}  // namespace engine
