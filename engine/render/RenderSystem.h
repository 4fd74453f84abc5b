#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/VectorSprite.h"
#include "engine/runtime/Systems.h"

namespace engine {

class World;
class Camera;
class Renderer2D;

// Draws the world through its cameras, then the UI canvases, then shows the frame.
class RenderSystem final : public IRenderSystem {
public:
    RenderSystem(World& world, IRenderer& renderer);

    void renderWorld() override;
    void renderUi() override;
    void present() override;

    // Written at the next present, after everything of that frame is drawn.
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // The result of the last screenshot: nothing before one was taken, then "" on success or
    // the error text.
    const std::optional<std::string>& screenshotResult() const { return screenshotResult_; }

    // Headless runs that only want a picture: draw nothing until a screenshot is requested,
    // then draw that frame.
    bool drawOnlyForScreenshots = false;

    // Icons of <sprite=N> in world text.
    void setIconSheet(std::shared_ptr<const VectorSpriteSheet> icons) { icons_ = std::move(icons); }
    Color clearColor = Color::black();  // behind every camera

    struct Stats {
        int cameras = 0;
        int drawn = 0;   // renderer draws summed over cameras
        int culled = 0;  // off-screen, skipped
    };
    const Stats& stats() const { return stats_; }
    IRenderer& renderer() { return renderer_; }

private:
    bool skipping() const { return drawOnlyForScreenshots && !screenshotPath_; }
    // The active cameras and renderers of the world, in tree order, in one walk.
    void collect(std::vector<Camera*>& cameras, std::vector<Renderer2D*>& renderers);

    World& world_;
    IRenderer& renderer_;
    Painter painter_;
    std::shared_ptr<const VectorSpriteSheet> icons_;
    std::optional<std::string> screenshotPath_;
    std::optional<std::string> screenshotResult_;
    Stats stats_;
};

}  // namespace engine
