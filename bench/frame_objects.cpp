// Cost of one headless frame of the engine loop with 1,000 active objects, each with one
// component that does a little work in Update. Prints microseconds per frame and the ratio
// to the goal of 50 us; a loop over the same work without the engine is the baseline.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kFrames = 2000;
constexpr double kGoalMicros = 50.0;

class Spinner final : public engine::Component {
public:
    void Update() override { angle_ += 90.0f * time().deltaTime(); }
    float angle() const { return angle_; }

private:
    float angle_ = 0.0f;
};

// The same work done on plain objects, for scale.
struct PlainSpinner {
    float angle = 0.0f;
    virtual ~PlainSpinner() = default;
    virtual void update(float dt) { angle += 90.0f * dt; }
};

double microsPerFrame(int frames, auto&& body) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) body();
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / frames;
}

}  // namespace

int main() {
    engine::World world;
    world.time().setFixedFrameLength(1.0 / 60.0);
    engine::FrameLoop loop(world);
    loop.setPollSdlEvents(false);
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& o = world.createObject("Spinner");
        spinners.push_back(&o.addComponent<Spinner>());
    }
    loop.runFrame();  // Start runs here, outside the measurement
    const double engineMicros = microsPerFrame(kFrames, [&] { loop.runFrame(); });

    std::vector<std::unique_ptr<PlainSpinner>> plain;
    for (int i = 0; i < kObjects; ++i) plain.push_back(std::make_unique<PlainSpinner>());
    const double baselineMicros = microsPerFrame(kFrames, [&] {
        for (auto& p : plain) p->update(1.0f / 60.0f);
    });

    // Creation and destruction, which scene loading and templates pay for every object.
    engine::World scratch;
    const double createMicros =
        microsPerFrame(20,
                       [&] {
                           for (int i = 0; i < kObjects; ++i) {
                               scratch.createObject("Spinner").addComponent<Spinner>();
                           }
                           for (const auto& root : scratch.mainScene().rootObjects())
                               scratch.destroy(*root);
                           scratch.flushDestroys();
                       }) /
        kObjects;

    float check = spinners.front()->angle() + plain.front()->angle;
    std::printf("frame_objects: %d objects, %d frames\n", kObjects, kFrames);
    std::printf("  engine frame       %8.2f us  (%.2fx of the %.0f us goal)\n", engineMicros,
                engineMicros / kGoalMicros, kGoalMicros);
    std::printf("  plain loop         %8.2f us  (engine costs %.1fx the bare calls)\n",
                baselineMicros, baselineMicros > 0.0 ? engineMicros / baselineMicros : 0.0);
    std::printf("  create + destroy   %8.3f us per object with one component\n", createMicros);
    std::printf("  (checksum %.1f)\n", static_cast<double>(check));
    return 0;
}
