/*
 * Turns pixel-space drawing calls into SDL_Renderer work, with a second path for headless runs. A
 * factory builds the object step by step and returns it only once the renderer and the text cache
 * exist, so the drawing methods can use both unchecked. When surface_ is set, filled shapes bypass
 * SDL and are rasterised straight into its memory, while text still goes through the SDL renderer.
 * The two paths share one target, so SDL's queue has to be flushed before each direct write. The
 * clip is likewise held twice, once in SDL and once in clip_. A frame runs from clear through the
 * draws and any pixel read to present.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/platform/WindowPixels.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

// Callers may pass no error string, which is the default of both factories; the message is then
// dropped.
void setError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// SDL's additive mode scales the source by its alpha and keeps the target's alpha, the same rule
// additiveSource follows in the software rasteriser.
SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const WindowOptions& options,
                                                       std::string* error) {
    // From here each early return destroys r, and the destructor releases just what was created so
    // far. The SDL error is copied into a string first, before that cleanup makes further SDL
    // calls.
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setError(error, std::string("SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so the destructor's quit pairs with exactly one init; SDL
    // counts these per subsystem.
    r->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (drawsAtDevicePixels())
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!r->window_) {
        setError(error, std::string("SDL_CreateWindow: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options.vsync)
        rflags |= SDL_RENDERER_PRESENTVSYNC;
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
    // Without an accelerated driver the window still opens with SDL's software renderer. This
    // fallback does not ask for vsync.
    if (!r->renderer_)
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        setError(error, std::string("SDL_CreateRenderer: ") + SDL_GetError());
        return nullptr;
    }
    r->initText(options.fonts);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height,
                                                         const FontFiles& fonts,
                                                         std::string* error) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // A width or height of zero or less becomes 1. The format must stay ARGB8888, because the
    // rasteriser packs its words as 0xAARRGGBB.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        setError(error, std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        setError(error, std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
        return nullptr;
    }
    r->initText(fonts);
    return r;
}

// Needs renderer_ to exist already. Blend is the resting draw mode set here, and methods that
// change it put it back.
void SdlRenderer::initText(const FontFiles& fonts) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextCache>(renderer_, fonts);
}

// The order matters: the text cache was built on the renderer, and the renderer draws into the
// surface or window, so each goes before what it depends on. The null checks cover objects
// abandoned halfway through a factory.
SdlRenderer::~SdlRenderer() {
    text_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (ownsVideo_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks the renderer and not the window, since a high-DPI window can have more output pixels than
// its nominal size.
int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::clear(Color color) {
    // A clip left over from the previous frame is dropped in both places, so SDL's draws and the
    // direct rasteriser start the frame unrestricted.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderDrawColor(renderer_, Color::toByte(color.r), Color::toByte(color.g),
                           Color::toByte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const std::vector<PixelVertex>& vertices,
                                const std::vector<uint32_t>& indices, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3)
        return;
    if (surface_) {
        // SDL's software geometry walks each triangle's bounding box; long thin terrain
        // triangles made that the cost of a frame. Our scanline filler writes the surface
        // directly, after whatever SDL still has queued.
        rasterizeTriangles(surfaceTarget(), vertices, indices, blend);
        return;
    }
    // The scratch arrays are members so their capacity carries over between calls. Vertex 2, for
    // example, fills xy_[4..5] and colors_[8..11].
    xy_.resize(vertices.size() * 2);
    colors_.resize(vertices.size() * 4);
    for (size_t i = 0; i < vertices.size(); ++i) {
        xy_[i * 2] = vertices[i].position.x;
        xy_[i * 2 + 1] = vertices[i].position.y;
        colors_[i * 4] = Color::toByte(vertices[i].color.r);
        colors_[i * 4 + 1] = Color::toByte(vertices[i].color.g);
        colors_[i * 4 + 2] = Color::toByte(vertices[i].color.b);
        colors_[i * 4 + 3] = Color::toByte(vertices[i].color.a);
    }
    SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    // Without a texture the geometry takes the renderer's draw blend mode set above. Leftover
    // indices are cut off: 7 indices are passed as 6, two whole triangles. The last 4 is the byte
    // size of one index.
    SDL_RenderGeometryRaw(renderer_, nullptr, xy_.data(), sizeof(float) * 2,
                          reinterpret_cast<const SDL_Color*>(colors_.data()), 4, nullptr, 0,
                          static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size() - indices.size() % 3), 4);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The flush makes shapes and text already queued in SDL land first; otherwise they would be
// painted over pixels written later. Clip ends are exclusive and cut to the surface: x = -10 with
// w = 50 gives columns 0 to 39. A clip wholly outside leaves start >= end, which the rasterisers
// treat as nothing to draw.
ArgbTarget SdlRenderer::surfaceTarget() {
    SDL_RenderFlush(renderer_);
    ArgbTarget t;
    t.pixels = static_cast<uint32_t*>(surface_->pixels);
    t.width = surface_->w;
    t.height = surface_->h;
    // SDL gives the pitch in bytes, while the rasteriser steps in 32-bit pixels.
    t.pitchPixels = surface_->pitch / 4;
    t.clipX1 = surface_->w;
    t.clipY1 = surface_->h;
    if (clip_) {
        t.clipX0 = std::max(0, clip_->x);
        t.clipY0 = std::max(0, clip_->y);
        t.clipX1 = std::min(surface_->w, clip_->x + clip_->w);
        t.clipY1 = std::min(surface_->h, clip_->y + clip_->h);
    }
    return t;
}

void SdlRenderer::fillRect(const Rect& pixels, Color color, BlendMode blend) {
    if (color.a <= 0.0f || pixels.empty())
        return;
    if (surface_) {
        // SDL's blended rectangle fill is slower per pixel than our span filler.
        const std::vector<PixelVertex> v = {{{pixels.x, pixels.y}, color},
                                            {{pixels.xMax(), pixels.y}, color},
                                            {{pixels.xMax(), pixels.yMax()}, color},
                                            {{pixels.x, pixels.yMax()}, color}};
        // Both triangles share the diagonal from corner 0 to corner 2. Spans include their start
        // and exclude their end, so a translucent rectangle is not blended twice along it.
        static const std::vector<uint32_t> quad = {0, 1, 2, 0, 2, 3};
        rasterizeTriangles(surfaceTarget(), v, quad, blend);
        return;
    }
    // An opaque alpha fill replaces the target, so blending can be switched off. Additive fills
    // must keep their mode even at full alpha, or they would overwrite instead of brighten.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f && blend == BlendMode::Alpha
                                              ? SDL_BLENDMODE_NONE
                                              : toSdl(blend));
    SDL_SetRenderDrawColor(renderer_, Color::toByte(color.r), Color::toByte(color.g),
                           Color::toByte(color.b), Color::toByte(color.a));
    const SDL_FRect r{pixels.x, pixels.y, pixels.width, pixels.height};
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Does nothing on a window backend, so callers must check fillsConvexDirectly first and send
// triangles otherwise; fillDisc works the same way.
void SdlRenderer::fillConvex(std::span<const Vec2> pixels, Color color, BlendMode blend) {
    if (surface_)
        rasterizeConvex(surfaceTarget(), pixels, color, blend);
}

void SdlRenderer::fillDisc(Vec2 centre, float radius, Color color, BlendMode blend) {
    if (surface_)
        rasterizeDisc(surfaceTarget(), centre, radius, color, blend);
}

void SdlRenderer::drawText(const TextStyle& style, std::string_view utf8, Vec2 topLeft,
                           Color color) {
    text_->draw(style, utf8, topLeft, color);
}

TextSize SdlRenderer::measureText(const TextStyle& style, std::string_view utf8) {
    return text_->measure(style, utf8);
}

int SdlRenderer::lineHeight(const TextStyle& style) {
    return text_->lineHeight(style);
}

void SdlRenderer::setClip(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clip_.reset();
        return;
    }
    // The position is truncated and the size rounded: x = 10.2 with width 20.6 becomes 10 and 21.
    // clip_ takes these same integers, so both drawing paths cut at the same pixels.
    const SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y),
                     static_cast<int>(clip->width + 0.5f), static_cast<int>(clip->height + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = ClipRect{r.x, r.y, r.w, r.h};
}

// Call this before present, since SDL does not keep the back buffer valid afterwards. RGBA32 means
// the byte order r, g, b, a on any endianness, as PixelBuffer::pixel expects. A failed read is
// logged, and the buffer still has its full size.
PixelBuffer SdlRenderer::readPixels() {
    PixelBuffer image;
    image.width = width();
    image.height = height();
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        Log::warning(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
    }
    return image;
}

bool SdlRenderer::saveScreenshot(const std::string& path, std::string* error) {
    PixelBuffer image = readPixels();
    // The output is opaque; a blend onto a cleared frame may leave stray alpha bytes behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // The surface borrows the pixels of image without copying, so image must outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        setError(error, std::string("screenshot surface: ") + SDL_GetError());
        return false;
    }
    // The result is kept so the surface is freed on success and failure alike.
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        setError(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::present() {
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    // Comes after SDL has worked off its queue, so the frame's text draws are finished before the
    // cache is told the frame is over.
    text_->endFrame();
}

void SdlRenderer::setFullscreen(bool fullscreen) {
    if (pageFullScreen(fullscreen))
        return;  // the page follows at the player's next touch or click
    // Desktop fullscreen keeps the desktop's resolution instead of switching the display mode, and
    // 0 returns to a normal window. A headless renderer has no window to change.
    if (window_)
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

size_t SdlRenderer::cachedTextCount() const {
    return text_->cachedStrings();
}

}  // namespace engine
