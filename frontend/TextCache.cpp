/*
 * Looks up text by a hash of its string and layout numbers, and on a miss draws it with SDL_ttf
 * and uploads the result as a GL texture. Fonts are opened on first use, one per pixel size, and
 * stay open until destruction. Each successful lookup stamps its entry with the current frame
 * number, which the end-of-frame sweep compares to find stale textures. Initialisation must come
 * before lookups, and lookups, sweeps and destruction need the GL context current.
 */
#include "frontend/TextCache.h"

#include <functional>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint64_t keyOf(std::string_view text, int pixelSize, int wrapWidth, int column) {
    uint64_t h = std::hash<std::string_view>{}(text);
    for (const int part : {pixelSize, wrapWidth, column}) {
        h ^= static_cast<uint64_t>(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.texture.id);
    }
    for (auto& [size, f] : fonts_) {
        TTF_CloseFont(f);
    }
    if (ttfOpen_) {
        TTF_Quit();
    }
}

bool TextCache::init(std::string fontFile, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    // Set before the font check, so the destructor still balances TTF_Init when the font fails to
    // load.
    ttfOpen_ = true;
    fontFile_ = std::move(fontFile);
    if (font(16) == nullptr) {
        error = "font " + fontFile_ + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextCache::font(int pixelSize) {
    // A failed open is not remembered, so the next call for that size tries again.
    if (const auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (f != nullptr) {
        fonts_.emplace(pixelSize, f);
    }
    return f;
}

const TextCache::Texture* TextCache::get(std::string_view text, int pixelSize, int wrapWidth, int column) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const uint64_t key = keyOf(text, pixelSize, wrapWidth, column);
    auto it = entries_.find(key);
    // The hash alone is not proof of a match, so the stored text and layout are compared too.
    const bool hit = it != entries_.end() && it->second.text == text && it->second.pixelSize == pixelSize &&
                     it->second.wrapWidth == wrapWidth && it->second.column == column;
    if (!hit) {
        if (it != entries_.end()) {
            glDeleteTextures(1, &it->second.texture.id);  // a hash collision: the newer text takes the slot
            it->second.texture = {};
        } else {
            it = entries_.emplace(key, Entry{}).first;
        }
        Entry& e = it->second;
        e.text = std::string(text);
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        e.column = column;
        // A failed render has created no texture, so erasing the entry leaks nothing.
        if (!render(e)) {
            entries_.erase(it);
            return nullptr;
        }
    }
    it->second.lastUsed = frame_;
    // The pointer survives rehashing, but not the entry's removal by a sweep or its reuse after a
    // collision.
    return &it->second.texture;
}

bool TextCache::render(Entry& entry) {
    TTF_Font* f = font(entry.pixelSize);
    if (f == nullptr) {
        return false;
    }
    static constexpr int kAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // Alignment is state of the font, which all entries of this size share, so it is set before
    // every render.
    TTF_SetFontWrappedAlign(f, kAlign[entry.column % 3]);
    const SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also honours line breaks in the text.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(f, entry.text.c_str(), white,
                                                         static_cast<Uint32>(std::max(0, entry.wrapWidth)));
    if (glyphs == nullptr) {
        Log::warning("text: cannot render \"{}\": {}", entry.text, TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) {
        return false;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length counts pixels, not bytes, and covers any padding: a pitch of 512 bytes gives 128.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // Back to the default, or later uploads elsewhere would read their rows with this stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture = {id, rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return true;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;  // a sweep a second is plenty
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Last used at frame 59, an entry goes at frame 360 (301 > 300); last used at 60, it stays
        // until 420.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
