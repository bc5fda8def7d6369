/*
 * Collects the marks one camera can see into two batches of quads, one depth tested and one drawn
 * over everything, and submits them after the optional navigation mesh. draw runs once per camera
 * and rebuilds both batches: addMark turns each mark into camera-facing corners, addQuad groups
 * them by texture, and flush uploads and draws a batch. The two batches share one vertex buffer,
 * while the navigation mesh has its own, refilled only when the mesh generation changes. init must
 * succeed first, and the scene's depth must already be in the depth buffer for the tested marks to
 * be hidden by it.
 */
#include "frontend/WorldMarksRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Render.h"
#include "engine/render/WorldMarks.h"
#include "frontend/GlProgram.h"
#include "frontend/TextCache.h"

namespace engine {

namespace {

// The mode travels with each vertex instead of being a uniform, so flat quads and discs can share
// one draw call.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// All corners of a quad carry the same mode, so the thresholds sit halfway between the values 0, 1
// and 2. For a disc the coordinates are stretched to -1..1 and anything outside the unit circle is
// dropped: a corner has a squared distance of 2 and goes, the middle of an edge has 1 and stays.
constexpr const char* kFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vMode > 1.5) {
        vec2 d = vUv * 2.0 - 1.0;
        if (dot(d, d) > 1.0) {
            discard;
        }
    } else if (vMode > 0.5) {
        c *= texture(uTexture, vUv);
    }
    if (c.a < 0.01) {
        discard;
    }
    fragColor = c;
}
)";

constexpr float kFlat = 0.0f;
constexpr float kTextured = 1.0f;
constexpr float kDisc = 2.0f;

/// Text is rendered at one of these pixel sizes, the nearest at or above what it shows at.
constexpr int kTextSizes[] = {10, 14, 18, 24, 32, 48, 64};

// A shown height of 18.7 pixels picks 24, and anything above 64 gets 64 and is magnified. The loop
// relies on the sizes being in ascending order.
int textPixelSize(float shownPixels) {
    for (const int size : kTextSizes) {
        if (static_cast<float>(size) >= shownPixels) {
            return size;
        }
    }
    return kTextSizes[std::size(kTextSizes) - 1];
}

/// How many pixels one world unit at `point` covers on the camera's viewport.
float pixelsPerUnit(const WorldMarksRenderer::CameraView& view, const Vec3& point) {
    const Camera& camera = *view.camera;
    const float h = static_cast<float>(view.viewportHeight);
    if (camera.orthographic) {
        // The orthographic size is half the visible height: a size of 5 on 720 pixels gives 72
        // pixels per unit at any distance. The lower bound avoids a division by zero.
        return h / (2.0f * std::max(camera.orthographicSize, 1e-3f));
    }
    // Uses depth along the view direction, not straight distance. At a depth of 10 with a 60
    // degree field of view and 720 pixels this gives 720 / (2 * 10 * 0.577), about 62 pixels per
    // unit. The clamp matters because a text's offset can put its point at or behind the camera
    // even when its mark is in front.
    const float along = std::max(glm::dot(point - view.position, camera.transform().forward()), 0.01f);
    return h / (2.0f * along * std::tan(0.5f * camera.fieldOfView * math::kDegToRad));
}

}  // namespace

WorldMarksRenderer::WorldMarksRenderer(TextCache& text) : text_(text) {}

// Needs the GL context to be current. Names still at 0 are ignored by GL.
WorldMarksRenderer::~WorldMarksRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &navVbo_);
    glDeleteVertexArrays(1, &navVao_);
    glDeleteTextures(1, &white_);
}

bool WorldMarksRenderer::init(std::string& error) {
    program_ = std::make_unique<GlProgram>();
    if (!program_->build(kVertex, kFragment, error)) {
        return false;
    }
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // Both vertex arrays get the same layout but point at different buffers, so streaming marks
    // never overwrites the stored navigation mesh.
    for (const auto& [vao, vbo] : {std::pair{&vao_, &vbo_}, std::pair{&navVao_, &navVbo_}}) {
        glGenVertexArrays(1, vao);
        glGenBuffers(1, vbo);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, *vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    }
    glBindVertexArray(0);
    const uint32_t white = 0xffffffffu;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Appends two triangles that share the diagonal from corner 0 to corner 2, so the corners must go
// round the quad in order. Corners 0 and 1 get the larger v and corners 2 and 3 the smaller, which
// puts the texture's first row along the edge from 3 to 2. A new run starts only when the texture
// differs from the previous quad's.
void WorldMarksRenderer::addQuad(Pass& pass, const Vec3 corners[4], const Color& color, float mode,
                                 uint32_t texture, Vec2 uvMin, Vec2 uvMax) {
    if (pass.runs.empty() || pass.runs.back().texture != texture) {
        pass.runs.push_back({texture, static_cast<int>(pass.vertices.size()), 0});
    }
    const Vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        pass.vertices.push_back({corners[i], uv[i], color, mode});
    }
    pass.runs.back().count += 6;
    // Counts quads, not marks: a bar with some fill adds two.
    ++drawn_;
}

void WorldMarksRenderer::addMark(const Component& mark, const CameraView& view) {
    Vec3 corners[4];
    if (const auto* sprite = dynamic_cast<const WorldSprite*>(&mark)) {
        billboardFor(mark, sprite->offset, sprite->size, view.right, view.up).corners(corners);
        addQuad(sprite->overlay ? overlay_ : tested_, corners, sprite->color, sprite->round ? kDisc : kFlat, white_);
    } else if (const auto* bar = dynamic_cast<const WorldBar*>(&mark)) {
        Pass& pass = bar->overlay ? overlay_ : tested_;
        const Billboard whole = billboardFor(mark, bar->offset, bar->size, view.right, view.up);
        whole.corners(corners);
        addQuad(pass, corners, bar->backColor, kFlat, white_);
        const float fill = bar->clampedFill();
        // An empty bar shows its back only.
        if (fill <= 0.0f) {
            return;
        }
        // The fill grows from the left edge, a hair in front of the back so that it wins the depth test.
        Billboard part = whole;
        // With a fill of 0.25 the centre moves left by 0.75 of the half width and the new half
        // width is 0.25 of the old, so the part spans -1 to -0.5: the left quarter of the bar.
        part.centre = whole.centre - whole.halfRight * (1.0f - fill) +
                      glm::normalize(view.position - whole.centre) * 0.01f;
        part.halfRight = whole.halfRight * fill;
        part.corners(corners);
        addQuad(pass, corners, bar->fillColor, kFlat, white_);
    } else {
        // Whatever is neither a sprite nor a bar ends here, and addText ignores it unless it is a
        // WorldText.
        addText(mark, view);
    }
}

void WorldMarksRenderer::addText(const Component& mark, const CameraView& view) {
    const auto* label = dynamic_cast<const WorldText*>(&mark);
    // Written as a negated comparison so that a NaN height is rejected along with zero and
    // negative ones.
    if (label == nullptr || label->text.empty() || !(label->height > 0.0f)) {
        return;
    }
    const Vec3 at = mark.transform().position() + label->offset;
    // This size only chooses how finely the text is rendered; the quad's dimensions come from the
    // label's height. A height of 0.3 at scale 1 and 62 pixels per unit shows at about 18.7
    // pixels, so the 24 pixel rendering is used.
    const float shown = label->height * mark.transform().lossyScale().y * pixelsPerUnit(view, at);
    const TextCache::Texture* texture = text_.get(label->text, textPixelSize(shown), 0, 1);
    if (texture == nullptr || texture->height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    // The width follows the texture's proportions: 120 by 24 pixels has an aspect of 5, so a label
    // 0.3 high is 1.5 wide. Changing to another rendered size therefore keeps the height the same.
    const Vec2 size(label->height * aspect, label->height);
    Vec3 corners[4];
    billboardFor(mark, label->offset, size, view.right, view.up).corners(corners);
    addQuad(label->overlay ? overlay_ : tested_, corners, label->color, kTextured, texture->id);
}

// Relies on draw having set the program, blending and texture unit. Only the depth test differs
// between the two passes.
void WorldMarksRenderer::flush(Pass& pass, bool depthTest) {
    if (pass.vertices.empty()) {
        return;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (pass.vertices.size() > capacity_) {
        capacity_ = std::max(pass.vertices.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    // Both passes write from the start of the same buffer. GL runs commands in order, so the
    // tested pass still draws its own vertices although the overlay pass overwrites them
    // afterwards.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(Vertex)),
                    pass.vertices.data());
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    for (const Run& run : pass.runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
}

void WorldMarksRenderer::drawNavMesh(const NavSystem& nav, const CameraView& view) {
    (void)view;
    const std::vector<Vec3>& triangles = nav.debugTriangles();
    if (triangles.empty()) {
        return;
    }
    glBindVertexArray(navVao_);
    glBindBuffer(GL_ARRAY_BUFFER, navVbo_);
    // The upload is skipped while the generation is unchanged, so a static mesh costs one draw
    // call a frame. Code that changes the triangles must also change the generation, or the old
    // mesh stays on screen.
    if (navGeneration_ != nav.meshGeneration()) {
        // A new mesh: its triangles, a little above the ground they cover, tinted by polygon so edges show.
        std::vector<Vertex> vertices;
        vertices.reserve(triangles.size());
        for (size_t i = 0; i < triangles.size(); ++i) {
            // Every three vertices make a triangle, so vertices 0 to 2 get 0.55, 3 to 5 get 0.4,
            // and so on in turn.
            const float shade = (i / 3) % 2 == 0 ? 0.55f : 0.4f;
            vertices.push_back({triangles[i] + Vec3(0.0f, 0.05f, 0.0f), Vec2(0.0f),
                                Color{0.1f, shade, 0.9f, 0.45f}, kFlat});
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        navVertices_ = static_cast<int>(vertices.size());
        navGeneration_ = nav.meshGeneration();
    }
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, white_);
    glDrawArrays(GL_TRIANGLES, 0, navVertices_);
}

void WorldMarksRenderer::draw(const std::vector<const Component*>& marks, const NavSystem* nav,
                              const CameraView& view) {
    drawn_ = 0;
    tested_.clear();
    overlay_.clear();
    for (const Component* mark : marks) {
        // Drops marks on layers this camera does not draw and marks whose own position, without
        // their offset, is level with or behind the camera.
        if (view.camera->drawsLayer(mark->gameObject().layer()) &&
            glm::dot(mark->transform().position() - view.position, view.camera->transform().forward()) > 0.0f) {
            addMark(*mark, view);
        }
    }
    // The mesh shows in the main view only, not on the map or over the rifle.
    const bool showNav = nav != nullptr && nav->showDebug && view.camera->gameObject().tag() == "MainCamera";
    // Leaves the GL state untouched when there is nothing to show.
    if (tested_.vertices.empty() && overlay_.vertices.empty() && !showNav) {
        return;
    }
    program_->use();
    glUniformMatrix4fv(program_->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform1i(program_->uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Marks are tested against the scene's depth but do not write their own, so translucent quads
    // cannot cut holes in each other; among marks the submission order decides.
    glDepthMask(GL_FALSE);
    // The mesh goes first so that marks blend over it.
    if (showNav) {
        drawNavMesh(*nav, view);
    }
    flush(tested_, true);
    flush(overlay_, false);
    // Depth writes must come back on, since with them off a later depth clear has no effect. The
    // depth test is enabled again because the overlay pass may have turned it off.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
