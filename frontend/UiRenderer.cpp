/*
 * Turns a laid-out interface into one list of coloured, textured triangles in screen pixels and
 * submits it with few draw calls. Both draw and drawOverlay empty the vertex and run lists, fill
 * them through push, then hand them to flush, which uploads and draws them in the order they were
 * pushed, so later items cover earlier ones. Images and plain rectangles without a picture share a
 * white texture, which lets neighbours merge into one run. init must succeed before either draw
 * method is called, because both use the text cache and flush uses the shader program.
 */
#include "frontend/UiRenderer.h"

#include <cmath>

#include <epoxy/gl.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "frontend/AdvertOverlay.h"
#include "frontend/GlProgram.h"
#include "frontend/ImagePictureTextures.h"
#include "frontend/TextCache.h"
#include "frontend/UiGeometry.h"

namespace engine {
namespace {

// Maps pixels with the origin at the bottom left to clip space: on a 1920 wide screen x = 0 gives
// -1, 960 gives 0 and 1920 gives 1.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

UiRenderer::UiRenderer() : pictures_(std::make_unique<ImagePictureTextures>()) {}

void UiRenderer::setPictures(const platform::ImagePictures* pictures) { pictures_->setSource(pictures); }

// The GL context must still be current here. Names that init never created are 0, which GL ignores
// on deletion.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteTextures(1, &white_);
}

bool UiRenderer::init(const std::string& fontFile, std::string& error) {
    program_ = std::make_unique<GlProgram>();
    if (!program_->build(kVertex, kFragment, error)) {
        error = "interface shaders: " + error;
        return false;
    }
    text_ = std::make_unique<TextCache>();
    if (!text_->init(fontFile, error)) {
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the attribute layout together with the buffer bound at each pointer
    // call, so vbo_ has to be bound before them and flush needs only to bind the array again.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);

    // Plain rectangles sample this one white texel, so that they batch with text.
    const uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Extends the last run while the texture stays the same, otherwise opens a new one at the current
// vertex. Two white quads in a row give one run of 12 vertices, but white, text, white gives three
// runs: runs are not sorted by texture, as that would change what covers what.
void UiRenderer::push(uint32_t texture, const Vertex& v) {
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
    vertices_.push_back(v);
    ++runs_.back().count;
}

// The cast is unchecked: draw calls this only after a dynamic_cast has shown the graphic to be an
// Image.
void UiRenderer::addImage(const UiElement& element) {
    const auto* image = static_cast<const Image*>(element.graphic);
    const Color color = image->drawColor();
    scratch_.clear();
    appendImageTriangles(*image, scratch_, element.rect.size);
    // A run-time picture is textured over the rectangle, its first row at the top.
    const uint32_t picture = pictures_->texture(image->sprite);
    for (const Vec2& fraction : scratch_) {
        // The triangles come as fractions of the rectangle: with min (10, 20) and size (100, 40),
        // fraction (0.5, 1) lands on (60, 60). The same fraction gives the picture's coordinates,
        // so a partial fill cuts the picture instead of squeezing it.
        const Vec2 local = element.rect.min + fraction * element.rect.size;
        const Vec2 uv = picture != 0 ? Vec2(fraction.x, 1.0f - fraction.y) : Vec2(0.5f);
        push(picture != 0 ? picture : white_, {element.toScreen.apply(local), uv, color});
    }
}

void UiRenderer::addText(const UiElement& element) {
    const auto* text = static_cast<const Text*>(element.graphic);
    // Pixels per canvas unit along each of the element's axes, so text renders at the size it shows.
    const float sx = glm::length(element.toScreen.x);
    const float sy = glm::length(element.toScreen.y);
    // Both scales are divisors below, and an element collapsed along an axis covers no pixels
    // anyway.
    if (sx <= 0.0f || sy <= 0.0f) {
        return;
    }
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * sy));
    // The wrap width is in texture pixels, like the font size: 150 units at a scale of 2 wrap at
    // 300 pixels. A width under one pixel is passed as 0, the value the one-line overlay labels
    // use.
    const int wrap = static_cast<int>(std::floor(element.rect.size.x * sx));
    const int column = static_cast<int>(text->alignment) % 3;
    const TextCache::Texture* texture = text_->get(text->text, pixelSize, wrap > 0 ? wrap : 0, column);
    if (texture == nullptr) {
        return;
    }
    // Back from pixels to canvas units, since toScreen applies the scale again: at a scale of 2 a
    // texture 40 pixels high becomes 20 units, which show as 40 pixels.
    const Vec2 size(static_cast<float>(texture->width) / sx, static_cast<float>(texture->height) / sy);
    const Vec2 o = alignedOrigin(text->alignment, element.rect, size);
    const Color color = text->drawColor();
    // Glyph rows come top first, so the texture's first row is the block's top edge.
    const Vertex bl{element.toScreen.apply(o), {0.0f, 1.0f}, color};
    const Vertex br{element.toScreen.apply(o + Vec2(size.x, 0.0f)), {1.0f, 1.0f}, color};
    const Vertex tr{element.toScreen.apply(o + size), {1.0f, 0.0f}, color};
    const Vertex tl{element.toScreen.apply(o + Vec2(0.0f, size.y)), {0.0f, 0.0f}, color};
    for (const Vertex* v : {&bl, &br, &tr, &bl, &tr, &tl}) {
        push(texture->id, *v);
    }
}

void UiRenderer::draw(const UiSystem& ui, int width, int height) {
    vertices_.clear();
    runs_.clear();
    for (const UiElement& e : ui.elements()) {
        // A fully transparent graphic would blend to no change, so it is dropped before it costs
        // vertices or splits a run.
        if (e.graphic == nullptr || e.flat || !e.graphic->isActiveAndEnabled() || e.graphic->drawColor().a <= 0.0f) {
            continue;
        }
        if (dynamic_cast<const Image*>(e.graphic) != nullptr) {
            addImage(e);
        } else if (dynamic_cast<const Text*>(e.graphic) != nullptr) {
            addText(e);
        }
    }
    text_->endFrame();
    flush(width, height);
}

// Takes corners already in screen pixels, so no element transform is applied. The v coordinate
// runs downwards, as for element text, to keep the first texture row at the top.
void UiRenderer::pushQuad(uint32_t texture, Vec2 min, Vec2 max, const Color& color) {
    const Vertex bl{min, {0.0f, 1.0f}, color};
    const Vertex br{Vec2(max.x, min.y), {1.0f, 1.0f}, color};
    const Vertex tr{max, {1.0f, 0.0f}, color};
    const Vertex tl{Vec2(min.x, max.y), {0.0f, 0.0f}, color};
    for (const Vertex* v : {&bl, &br, &tr, &bl, &tr, &tl}) {
        push(texture, *v);
    }
}

void UiRenderer::drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayLabel>& labels,
                             int width, int height) {
    vertices_.clear();
    runs_.clear();
    // Rectangles all go in before the labels, so a label is never hidden by a rectangle of the
    // same call.
    for (const OverlayQuad& q : quads) {
        pushQuad(white_, q.rect.min, q.rect.max(), q.color);
    }
    for (const OverlayLabel& label : labels) {
        const TextCache::Texture* texture = text_->get(label.text, label.pixelSize, 0, 1);
        if (texture == nullptr) {
            continue;
        }
        const Vec2 half(static_cast<float>(texture->width) * 0.5f, static_cast<float>(texture->height) * 0.5f);
        pushQuad(texture->id, label.centre - half, label.centre + half, label.color);
    }
    flush(width, height);
}

// Draws nothing and leaves the GL state alone when the list is empty. Otherwise blending is off on
// return, and so are the depth test, culling and the scissor test, which are not restored.
void UiRenderer::flush(int width, int height) {
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        // At least doubles, so a slowly growing interface does not reallocate each frame: with
        // room for 100 vertices, 130 give 200, while 500 give 500.
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    glUniform2f(program_->uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_->uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
