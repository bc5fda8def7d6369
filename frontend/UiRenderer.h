#pragma once
// Draws the interface over the 3D frame: the UiSystem's elements in their draw order, images as coloured
// rectangles with their fill (linear or radial) and text through the text cache, every point mapped by the
// element's own screen transform so that canvas scaling, anchors, scale and rotation come from the layout as is.
// One vertex buffer a frame; a draw call per run of elements that share a texture.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine {

class GlProgram;
class ImagePictureTextures;
class TextCache;
struct OverlayLabel;
struct OverlayQuad;
class UiSystem;
struct UiElement;
namespace platform {
class ImagePictures;
}

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Needs a current GL context. False with the reason (shaders, SDL_ttf or the font).
    bool init(const std::string& fontFile, std::string& error);

    /// Draws the elements of the UiSystem's last layout onto a screen of `width` x `height` pixels.
    void draw(const UiSystem& ui, int width, int height);

    /// Draws plain rectangles and centred one-line labels (screen pixels, origin bottom-left) over what is
    /// there: the frontend's own overlays, such as the simulated network's adverts.
    void drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayLabel>& labels, int width,
                     int height);

    TextCache& text() { return *text_; }
    /// Where an Image whose sprite is "picture:N" finds its pixels (the world's run-time pictures).
    void setPictures(const platform::ImagePictures* pictures);

private:
    struct Vertex {
        Vec2 position;  // screen pixels, origin bottom-left
        Vec2 uv;
        Color color;
    };
    struct Run {
        uint32_t texture = 0;
        int first = 0;
        int count = 0;
    };

    void addImage(const UiElement& element);
    void addText(const UiElement& element);
    void push(uint32_t texture, const Vertex& v);
    void pushQuad(uint32_t texture, Vec2 min, Vec2 max, const Color& color);
    void flush(int width, int height);

    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<ImagePictureTextures> pictures_;
    uint32_t vao_ = 0, vbo_ = 0, white_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Vec2> scratch_;
};

}  // namespace engine
