#pragma once
// Lines of interface text rendered once with SDL_ttf into textures and kept while they are in use. The game
// redraws the same labels every frame, so a frame looks each one up (no allocation on a hit) and renders only
// text it has not shown recently; entries unused for a few seconds are dropped.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

using TTF_Font = struct _TTF_Font;

namespace engine {

class TextCache {
public:
    struct Texture {
        uint32_t id = 0;  // GL texture, white glyphs on transparent
        int width = 0;    // pixels
        int height = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Opens SDL_ttf and checks that the font loads; false with the reason.
    bool init(std::string fontFile, std::string& error);

    /// `text` at `pixelSize`, wrapped at `wrapWidth` pixels (0: one line), lines aligned by `column` (0 left,
    /// 1 centre, 2 right). Null for empty text or when rendering fails.
    const Texture* get(std::string_view text, int pixelSize, int wrapWidth, int column);

    /// Ends a frame: drops the textures not used for kKeepFrames frames.
    void endFrame();
    size_t size() const { return entries_.size(); }

    static constexpr int64_t kKeepFrames = 300;

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int column = 0;
        Texture texture;
        int64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    bool render(Entry& entry);

    std::string fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Entry> entries_;
    int64_t frame_ = 0;
    bool ttfOpen_ = false;
};

}  // namespace engine
