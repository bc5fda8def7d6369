#pragma once
// Draws the world's marks (WorldSprite, WorldBar, WorldText) as quads facing each camera that sees their layer,
// and the navigation mesh when its debug view is on. Marks without `overlay` are depth tested against the scene;
// overlay marks are drawn over it. Texts come from the interface's text cache at a pixel size that matches how
// tall they show, rounded to a few sizes so that a walking agent's name is not rendered again every frame.
// Once warm a frame allocates nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Component;
class GlProgram;
class NavSystem;
class TextCache;

class WorldMarksRenderer {
public:
    explicit WorldMarksRenderer(TextCache& text);
    ~WorldMarksRenderer();
    WorldMarksRenderer(const WorldMarksRenderer&) = delete;
    WorldMarksRenderer& operator=(const WorldMarksRenderer&) = delete;

    /// Needs a current GL context. False with the reason.
    bool init(std::string& error);

    struct CameraView {
        const Camera* camera = nullptr;
        Mat4 viewProj{1.0f};
        Vec3 position{0.0f};
        Vec3 right{1.0f, 0.0f, 0.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
        int viewportHeight = 720;
    };

    /// Draws `marks` (gathered by the scene renderer) and the navigation debug view for one camera.
    void draw(const std::vector<const Component*>& marks, const NavSystem* nav, const CameraView& view);

    int drawnLastCamera() const { return drawn_; }

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
        float mode;  // 0 flat, 1 textured (text), 2 a disc
    };
    struct Run {
        uint32_t texture = 0;
        int first = 0;
        int count = 0;
    };
    struct Pass {
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
        void clear() {
            vertices.clear();
            runs.clear();
        }
    };

    void addMark(const Component& mark, const CameraView& view);
    void addQuad(Pass& pass, const Vec3 corners[4], const Color& color, float mode, uint32_t texture,
                 Vec2 uvMin = Vec2(0.0f), Vec2 uvMax = Vec2(1.0f));
    void addText(const Component& mark, const CameraView& view);
    void flush(Pass& pass, bool depthTest);
    void drawNavMesh(const NavSystem& nav, const CameraView& view);

    TextCache& text_;
    std::unique_ptr<GlProgram> program_;
    uint32_t vao_ = 0, vbo_ = 0, white_ = 0;
    size_t capacity_ = 0;
    Pass tested_, overlay_;
    uint32_t navVao_ = 0, navVbo_ = 0;
    int navGeneration_ = -1;
    int navVertices_ = 0;
    int drawn_ = 0;
};

}  // namespace engine
