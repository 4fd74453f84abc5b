#pragma once
// The triangle fills of a real frame, recorded on their way to the headless renderer and
// replayed into a frame-sized buffer by the engine's span blend and by the straightforward
// reference filler it replaced: what the fill of that frame costs with each, in the same run.
#include <time.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"
#include "tests/engine/render/ReferenceRaster.h"

namespace bench {

struct RasterCall {
    std::vector<engine::PixelVertex> vertices;
    std::vector<uint32_t> indices;
    engine::BlendMode blend = engine::BlendMode::Alpha;
    std::optional<engine::Rect> clip;
};

// Passes everything on to the real renderer and, while `recording`, keeps a copy of each fill.
class RecordingRenderer final : public engine::IRenderer {
public:
    explicit RecordingRenderer(engine::IRenderer& inner) : inner_(inner) {}
    bool recording = false;
    std::vector<RasterCall> calls;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void clear(engine::Color color) override {
        clip_.reset();
        inner_.clear(color);
    }
    void drawTriangles(const std::vector<engine::PixelVertex>& vertices,
                       const std::vector<uint32_t>& indices, engine::BlendMode blend) override {
        if (recording)
            calls.push_back({vertices, indices, blend, clip_});
        inner_.drawTriangles(vertices, indices, blend);
    }
    void fillRect(const engine::Rect& r, engine::Color color, engine::BlendMode blend) override {
        if (recording && color.a > 0.0f && !r.empty())
            calls.push_back({{{{r.x, r.y}, color},
                              {{r.xMax(), r.y}, color},
                              {{r.xMax(), r.yMax()}, color},
                              {{r.x, r.yMax()}, color}},
                             {0, 1, 2, 0, 2, 3},
                             blend,
                             clip_});
        inner_.fillRect(r, color, blend);
    }
    void drawText(const engine::TextStyle& style, std::string_view utf8, engine::Vec2 topLeft,
                  engine::Color color) override {
        inner_.drawText(style, utf8, topLeft, color);
    }
    engine::TextSize measureText(const engine::TextStyle& style, std::string_view utf8) override {
        return inner_.measureText(style, utf8);
    }
    int lineHeight(const engine::TextStyle& style) override { return inner_.lineHeight(style); }
    void setClip(std::optional<engine::Rect> clip) override {
        clip_ = clip;
        inner_.setClip(clip);
    }
    engine::PixelBuffer readPixels() override { return inner_.readPixels(); }
    bool saveScreenshot(const std::string& path, std::string* error) override {
        return inner_.saveScreenshot(path, error);
    }
    void present() override { inner_.present(); }

private:
    engine::IRenderer& inner_;
    std::optional<engine::Rect> clip_;
};

inline double cpuMillisNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct ReplayFigures {
    double fastMs = 0, referenceMs = 0;
};

// CPU milliseconds per replay of `calls` into a width x height frame, each filler `repeats`
// times, with the clip rounded as the renderer rounds it.
inline ReplayFigures replay(const std::vector<RasterCall>& calls, int width, int height,
                            int repeats) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height),
                                 0xFF203040u);
    auto target = [&](const RasterCall& c) {
        engine::ArgbTarget t{pixels.data(), width, height, width, 0, 0, width, height};
        if (c.clip) {
            const int x = static_cast<int>(c.clip->x), y = static_cast<int>(c.clip->y);
            t.clipX0 = std::max(0, x);
            t.clipY0 = std::max(0, y);
            t.clipX1 = std::min(width, x + static_cast<int>(c.clip->width + 0.5f));
            t.clipY1 = std::min(height, y + static_cast<int>(c.clip->height + 0.5f));
        }
        return t;
    };
    auto run = [&](auto&& fill) {
        const double start = cpuMillisNow();
        for (int i = 0; i < repeats; ++i)
            for (const RasterCall& c : calls) fill(target(c), c.vertices, c.indices, c.blend);
        return (cpuMillisNow() - start) / repeats;
    };
    ReplayFigures f;
    f.referenceMs = run(engine::reference::rasterizeTrianglesReference);
    f.fastMs = run(engine::rasterizeTriangles);
    return f;
}

}  // namespace bench
