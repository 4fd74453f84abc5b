#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftRaster.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class TextCache;

struct WindowOptions {
    std::string title = "Trelvex Moto";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    FontFiles fonts;
};

// Both backends in one class: the drawing is SDL_Renderer either way. The window backend owns
// a window and its renderer; the headless backend draws with SDL's software renderer into a
// surface, which needs no video driver at all.
class SdlRenderer final : public IRenderer {
public:
    // A window (video subsystem started on demand). Nothing and `error` set on failure.
    static std::unique_ptr<SdlRenderer> createWindow(const WindowOptions& options,
                                                     std::string* error = nullptr);
    // An off-screen surface of the given size.
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height,
                                                       const FontFiles& fonts = {},
                                                       std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    void clear(Color color) override;
    void drawTriangles(const std::vector<PixelVertex>& vertices,
                       const std::vector<uint32_t>& indices, BlendMode blend) override;
    void fillRect(const Rect& pixels, Color color, BlendMode blend) override;
    // Headless: our scanline filler, one span per row of the outline.
    bool fillsConvexDirectly() const override { return surface_ != nullptr; }
    void fillConvex(std::span<const Vec2> pixels, Color color, BlendMode blend) override;
    void fillDisc(Vec2 centre, float radius, Color color, BlendMode blend) override;
    void drawText(const TextStyle& style, std::string_view utf8, Vec2 topLeft,
                  Color color) override;
    TextSize measureText(const TextStyle& style, std::string_view utf8) override;
    int lineHeight(const TextStyle& style) override;
    void setClip(std::optional<Rect> clip) override;
    PixelBuffer readPixels() override;
    bool saveScreenshot(const std::string& path, std::string* error) override;
    void present() override;

    bool headless() const { return surface_ != nullptr; }
    SDL_Window* window() const { return window_; }
    void setFullscreen(bool fullscreen);
    size_t cachedTextCount() const;

private:
    SdlRenderer() = default;
    void initText(const FontFiles& fonts);
    // The surface of the headless backend for our own rasteriser, SDL's queue flushed first.
    ArgbTarget surfaceTarget();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    std::unique_ptr<TextCache> text_;
    std::vector<float> xy_;
    std::vector<uint8_t> colors_;
    struct ClipRect {
        int x, y, w, h;
    };
    std::optional<ClipRect>
        clip_;  // for the headless rasteriser  // r, g, b, a per vertex (SDL_Color)
};

}  // namespace engine
