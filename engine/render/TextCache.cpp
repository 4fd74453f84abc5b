/*
 * Opens fonts on demand and turns each drawn string into a white texture, which later draws find
 * by key and tint. measure() and lineHeight() share the font table but never render; only draw()
 * adds strings and stamps them with the frame counter. endFrame() advances that counter and drops
 * stale textures, so it has to be called once per frame. The SDL renderer must outlive the cache.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Keeps a few seconds of unused strings around; labels that change every frame (a running
// time) would otherwise pile up.
constexpr uint64_t kKeepFrames = 120;
// Stale strings are dropped only above this count; a smaller cache keeps them.
constexpr size_t kSoftLimit = 256;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {
    if (TTF_Init() != 0)
        Log::warning(std::string("TTF_Init failed: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [k, e] : strings_) SDL_DestroyTexture(e.texture);
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to; null entries
    // record failed opens.
    for (auto& [k, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    TTF_Quit();
}

// The weight letter ends the digits, so size 1 with text "2" ("1r2") cannot collide with size 12
// and no text ("12r").
std::string TextCache::key(const TextStyle& style, std::string_view utf8) {
    std::string k;
    k.reserve(utf8.size() + 8);
    k += std::to_string(style.pixelSize);
    k += style.weight == FontWeight::Bold ? 'b' : 'r';
    k += utf8;
    return k;
}

TTF_Font* TextCache::font(const TextStyle& style) {
    const int size = std::clamp(style.pixelSize, 1, 512);
    const auto id = std::make_pair(size, style.weight == FontWeight::Bold ? 1 : 0);
    auto it = fonts_.find(id);
    if (it != fonts_.end())
        return it->second;
    const std::string& path = style.weight == FontWeight::Bold ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f && style.weight == FontWeight::Bold)
        f = TTF_OpenFont(files_.regular.c_str(), size);
    if (!f && !warned_) {
        warned_ = true;
        Log::warning("cannot open font " + path + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so the file is not tried again on each call.
    fonts_.emplace(id, f);
    return f;
}

bool TextCache::fontsAvailable() {
    return font(TextStyle{}) != nullptr;
}

TextSize TextCache::measure(const TextStyle& style, std::string_view utf8) {
    TTF_Font* f = font(style);
    // Empty text still reports the font's height, with zero width.
    if (!f || utf8.empty())
        return {0, f ? TTF_FontHeight(f) : 0};
    auto it = strings_.find(key(style, utf8));
    if (it != strings_.end())
        return {it->second.width, it->second.height};
    int w = 0, h = 0;
    const std::string text(utf8);
    TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {w, h};
}

int TextCache::lineHeight(const TextStyle& style) {
    TTF_Font* f = font(style);
    return f ? TTF_FontLineSkip(f) : style.pixelSize;
}

void TextCache::draw(const TextStyle& style, std::string_view utf8, Vec2 topLeft, Color color) {
    if (utf8.empty() || color.a <= 0.0f)
        return;
    const std::string k = key(style, utf8);
    auto it = strings_.find(k);
    if (it == strings_.end()) {
        TTF_Font* f = font(style);
        if (!f)
            return;
        const std::string text(utf8);
        // Colour modulation multiplies, so only a white original can take on any tint exactly.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface)
            return;
        Entry e;
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        SDL_FreeSurface(surface);
        if (!e.texture)
            return;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        it = strings_.emplace(k, e).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    SDL_SetTextureColorMod(e.texture, Color::toByte(color.r), Color::toByte(color.g),
                           Color::toByte(color.b));
    SDL_SetTextureAlphaMod(e.texture, Color::toByte(color.a));
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(e.width),
                        static_cast<float>(e.height)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void TextCache::endFrame() {
    ++frame_;
    if (strings_.size() <= kSoftLimit)
        return;
    for (auto it = strings_.begin(); it != strings_.end();) {
        // An entry last drawn in frame 10 survives at frame 130 and goes at 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
