// 100 rewinders (rigid bodies, placements and scripts, as a ride carries them) saving once per
// frame at 60 frames per second with the ride's 4-second window. Counts the allocations made by
// the saves after a warm-up that fills the window and the shared pools (goal: none), and
// prints the cost of a frame's saves. Allocations are counted by replacing the global
// operator new of this program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "bench/support/CountingNew.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/rewind/RewinderForRigidBody2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"

using bench::allocations;

namespace {

constexpr int kRewinders = 100;
constexpr int kWarmUpFrames = 600;  // 10 s: the 4 s window is full and trimmed many times
constexpr int kMeasuredFrames = 1800;
constexpr double kFrameMillis = 1000.0 / 60.0;

// A script with a record of a few fields, like the level's triggers.
class Spinner final : public engine::Component, public Trelvex::IRewindable {
public:
    class State final : public Trelvex::RewindState {
    public:
        float angle = 0.0f;
        float timer = 0.0f;
        bool running = false;
    };
    float angle = 0.0f;

    std::type_index GetStateType() const override { return typeid(State); }
    std::unique_ptr<Trelvex::RewindState> RewindGetState(
        std::unique_ptr<Trelvex::RewindState> existing) override {
        auto state = Trelvex::reuseRewindState<State>(std::move(existing));
        state->angle = angle;
        state->timer = angle * 0.5f;
        state->running = angle > 10.0f;
        return state;
    }
    void RewindSetState(const Trelvex::RewindState& state) override {
        angle = static_cast<const State&>(state).angle;
    }
};

}  // namespace

int main() {
    engine::World world;
    engine::PhysicsSystem physics(world);
    Trelvex::RewindRecordPools pools;
    std::vector<Trelvex::Rewinder*> rewinders;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kRewinders / 3 + 1; ++i) {
        engine::GameObject& o = world.createObject("Body");
        o.transform().setPosition({static_cast<float>(i) * 2.0f, 5.0f, 0.0f});
        auto& body = o.addComponent<engine::Rigidbody2D>();
        body.setGravityScale(0.0f);
        // Always moving, so every save keeps a new state: the dearest case.
        body.setVelocity({1.0f, 0.0f});
        o.addComponent<engine::CircleCollider2D>();
        rewinders.push_back(&o.addComponent<Trelvex::RewinderForRigidBody2D>());
        rewinders.push_back(&o.addComponent<Trelvex::RewinderForTransform>());
        auto& spinner = o.addComponent<Spinner>();
        spinners.push_back(&spinner);
        auto& script = o.addComponent<Trelvex::RewinderForScript>();
        script.IRewindableScript.reset(&spinner);
        rewinders.push_back(&script);
    }
    rewinders.resize(kRewinders);
    for (Trelvex::Rewinder* r : rewinders) {
        r->MaxRecordAgeInSec = 4.0f;
        r->Init(pools);
    }

    long long counted = 0;
    double savingMicros = 0.0;
    for (int frame = 0; frame < kWarmUpFrames + kMeasuredFrames; ++frame) {
        physics.step(0.017f);  // the world moves between saves; not counted
        for (Spinner* s : spinners) {
            s->angle += 1.0f;
        }
        const int time = static_cast<int>(frame * kFrameMillis + 0.5);
        const long long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (Trelvex::Rewinder* r : rewinders) {
            r->Save(time);
        }
        const auto end = std::chrono::steady_clock::now();
        if (frame >= kWarmUpFrames) {
            counted += allocations.load() - before;
            savingMicros += std::chrono::duration<double, std::micro>(end - start).count();
        }
    }
    const auto records = rewinders.front()->GetAllRecords();
    std::printf("%d rewinders, one save each per frame, 4 s window at 60 fps\n", kRewinders);
    std::size_t states = 0;
    for (const Trelvex::Rewinder* r : rewinders) {
        states += r->StoredStateCount();
    }
    std::printf("records per rewinder after the run: %zu; states kept by all: %zu\n",
                records->size(), states);
    std::printf("allocations in %d frames after a warm-up of %d: %lld (goal: 0)\n", kMeasuredFrames,
                kWarmUpFrames, counted);
    std::printf("saves per frame: %.2f us for all %d rewinders\n", savingMicros / kMeasuredFrames,
                kRewinders);
    return counted == 0 ? 0 : 1;
}
