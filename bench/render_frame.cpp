// Cost of one headless frame of the renderer (SDL's software rasteriser, 1280 x 720): a
// terrain polygon, vector sprites, particles and a UI of labels and images. Prints
// microseconds per frame against a frame that only clears, and what the caches save: labels
// whose text changes every frame (each string rendered anew) and terrain triangulated anew
// every frame. The full frame's triangle fills are replayed by the span blend and by the
// reference filler it replaced, in the same run.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/RasterReplay.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Triangulate.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kFrames = 200;
constexpr int kSprites = 200;
constexpr int kLabels = 30;
constexpr int kTerrainPoints = 800;

// Calls body with the frame index, counting from 0, and returns the mean. The index lets a caller
// make each frame's content different; frames must not be 0.
double microsPerFrame(int frames, auto&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) body(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / frames;
}

}  // namespace

int main() {
    using namespace engine;
    World world;
    auto renderer = SdlRenderer::createHeadless(1280, 720);
    if (!renderer)
        return 1;
    // Sits between the render system and the real renderer, so one frame's calls can be captured
    // later for the replay.
    bench::RecordingRenderer recorder(*renderer);
    RenderSystem system(world, recorder);
    // Draws and presents but does not advance the world: the particles are not simulated here, so
    // repeated frames show the same scene.
    auto frame = [&](int) {
        system.renderWorld();
        system.renderUi();
        system.present();
    };

    world.createObject("Camera").addComponent<Camera>().orthographicSize = 8;
    // Has to run while the camera is the world's sole object. Anything created above this line
    // would be counted in the baseline.
    const double clearOnly = microsPerFrame(kFrames, frame);

    std::vector<Vec2> terrain;
    for (int i = 0; i < kTerrainPoints; ++i)
        terrain.push_back({-15.0f + 30.0f * i / kTerrainPoints, -4 + std::sin(i * 0.05f) * 2});
    // Two bottom corners close the outline. The surface stays between y = -6 and -2, above the
    // floor at -8, so the polygon does not cross itself.
    terrain.push_back({15, -8});
    terrain.push_back({-15, -8});
    auto& ground = world.createObject("Ground").addComponent<PolygonRenderer>();
    ground.setPoints(terrain);
    std::string error;
    auto wheel = std::make_shared<VectorSprite>(*parseVectorSprite(
        R"({"shapes":[{"type":"circle","radius":0.5,"color":"#222222"},
                      {"type":"circle","radius":0.3,"color":"#AAAAAA"},
                      {"type":"polyline","points":[[-0.3,0],[0.3,0]],"width":0.05}]})",
        &error));
    for (int i = 0; i < kSprites; ++i) {
        auto& s = world.createObject("Wheel").addComponent<SpriteRenderer>();
        s.sprite = wheel;
        // Integer division picks the row: 20 columns 1.2 apart and 10 rows 1 apart. Sprite 199 is
        // column 19, row 9, at (10.8, 7).
        s.transform().setPosition({-12.0f + (i % 20) * 1.2f, -2.0f + (i / 20) * 1.0f, 0});
    }
    auto& sparks = world.createObject("Sparks").addComponent<ParticleSystem>();
    sparks.settings().emissionRate = 300;
    sparks.settings().startLifetime = {1.5f, 1.5f};
    sparks.play();
    // Two seconds of simulation outlast the 1.5 s lifetime, so births and deaths balance before
    // timing starts: 300 a second for 1.5 s is about 450 particles.
    for (int i = 0; i < 120; ++i) sparks.simulate(1.0f / 60.0f);

    GameObject& canvasObject = world.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    std::vector<Label*> labels;
    for (int i = 0; i < kLabels; ++i) {
        GameObject& o = canvasObject.createChild("Row");
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        // Three columns, 600 apart, and ten rows, 100 apart, measured from the top left corner; y
        // is negative because rows go down. Row 4 lands at (620, -120).
        rt.anchoredPosition = {20.0f + (i % 3) * 600.0f, -20.0f - (i / 3) * 100.0f};
        rt.sizeDelta = {560, 80};
        // Half transparent, so the panels have to be blended with what lies behind them.
        o.addComponent<Image>().color = Color{0, 0, 0, 0.5f};
        GameObject& text = o.createChild("Text");
        auto& lrt = text.addComponent<RectTransform>();
        auto& l = text.addComponent<Label>();
        lrt.anchorMin = {0, 0};
        lrt.anchorMax = {1, 1};
        lrt.sizeDelta = {0, 0};
        l.setText("Level <color=#FFCC00>" + std::to_string(i) + "</color> best 0:42.17");
        labels.push_back(&l);
    }
    frame(0);  // warm the caches
    const double full = microsPerFrame(kFrames, frame);
    // Switched on for a single untimed frame, so the recorded calls are one frame's work and the
    // timing above does not include capturing them. The replay must use the same 1280 x 720 size.
    recorder.recording = true;
    frame(0);
    recorder.recording = false;
    const bench::ReplayFigures fill = bench::replay(recorder.calls, 1280, 720, 20);

    // Labels that change every frame: every string is rendered by SDL_ttf again.
    const double changingText = microsPerFrame(kFrames, [&](int f) {
        // No string comes up twice: the index stays below 100, so frame 1, label 5 gives 105 and
        // frame 2 starts at 200. The whole frame is still drawn, which keeps the figure comparable
        // with the full frame.
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText("Time <color=#FFCC00>" + std::to_string(f * 100 + i) + "</color>");
        frame(f);
    });

    // Triangulating the terrain each frame instead of once.
    const double triangulation = microsPerFrame(kFrames, [&](int) {
        // Storing the size in a volatile keeps the compiler from dropping the unused result.
        // Nothing is drawn here, so this is the cost of triangulation alone.
        volatile size_t n = triangulatePolygon(terrain).size();
        (void)n;
    });

    std::printf(
        "render_frame: 1280x720 software, %d sprites, %d-point terrain, %zu particles, "
        "%d labels\n",
        kSprites, kTerrainPoints, sparks.particleCount(), kLabels);
    std::printf("  clear-only frame     %9.1f us\n", clearOnly);
    std::printf("  full frame           %9.1f us  (%.1fx the clear-only frame)\n", full,
                full / clearOnly);
    // The replay figures are in milliseconds and are scaled to match the microseconds of the other
    // rows.
    std::printf("  its triangle fills   %9.1f us  (reference filler %.1f us: %.1fx faster)\n",
                fill.fastMs * 1000.0, fill.referenceMs * 1000.0, fill.referenceMs / fill.fastMs);
    std::printf(
        "  changing labels      %9.1f us  (%.2fx the full frame: what the text cache saves)\n",
        changingText, changingText / full);
    std::printf(
        "  terrain triangulation %8.1f us  per run (%.1f%% of a frame, done once at load)\n",
        triangulation, 100.0 * triangulation / full);
    return 0;
}
