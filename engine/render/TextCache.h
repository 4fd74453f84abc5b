#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Fonts by size and rendered strings by (style, text) for one SDL_Renderer. Strings are
// rendered once in white and tinted when drawn, so the same label in another colour or alpha
// costs nothing; entries unused for a while are dropped at the end of a frame.
class TextCache final {
public:
    TextCache(SDL_Renderer* renderer, FontFiles files);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextSize measure(const TextStyle& style, std::string_view utf8);
    int lineHeight(const TextStyle& style);
    void draw(const TextStyle& style, std::string_view utf8, Vec2 topLeft, Color color);
    void endFrame();

    size_t cachedStrings() const { return strings_.size(); }
    // False when no font file could be opened; text is then skipped (and logged once).
    bool fontsAvailable();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(const TextStyle& style);
    static std::string key(const TextStyle& style, std::string_view utf8);

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> strings_;
    uint64_t frame_ = 0;
    bool warned_ = false;
};

}  // namespace engine
