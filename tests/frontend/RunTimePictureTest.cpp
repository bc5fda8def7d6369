// A run-time picture on an interface Image, drawn under Xvfb: uploaded once, the right way up, and a picture
// whose pixels were not kept (a headless run's) drawn as the plain rectangle it was before.

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine::test {
namespace {

using platform::ImagePixels;
using platform::Platform;

// 2 × 2 pixels, top row first: red, green / blue, white.
ImagePixels quadrants() {
    return ImagePixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
}

class RunTimePicture : public RendererTest {
protected:
    void SetUp() override {
        registerRenderTypes();
        registerUiTypes();
        resetStatics();
        UiSystem::install(world);
        platform = &world.addSystem<Platform>();
        RendererTest::SetUp();
        GameObject& eye = world.createObject("Main");
        auto* camera = eye.addComponent<Camera>();
        camera->clearFlags = CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        canvas = &world.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
    }
    // An image of 400 × 200 reference units with its lower-left corner at `position` (1280 × 720 screen).
    Image& image(Vec2 position, const std::string& sprite) {
        GameObject& o = world.createObject("Advert", canvas);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = position;
        rt->sizeDelta = {400.0f, 200.0f};
        auto* img = o.addComponent<Image>();
        img->sprite = sprite;
        return *img;
    }
    Picture show() {
        frontend->attach(world, nullptr);
        frontend->run(1);
        return grab();
    }

    World world;
    Platform* platform = nullptr;
    GameObject* canvas = nullptr;
};

bool near(Picture::Rgb c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST_F(RunTimePicture, ShowsItsPixelsTheRightWayUp) {
    const platform::Picture picture = platform->pictures().add(quadrants());
    image({100.0f, 100.0f}, picture.name);
    const Picture p = show();
    // The image covers x 100..500 and, from the top of the 720-pixel screen, y 420..620.
    EXPECT_TRUE(near(p.at(200, 470), 255, 0, 0)) << "top left";
    EXPECT_TRUE(near(p.at(400, 470), 0, 255, 0)) << "top right";
    EXPECT_TRUE(near(p.at(200, 570), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(near(p.at(400, 570), 255, 255, 255)) << "bottom right";
    EXPECT_TRUE(near(p.at(600, 470), 0, 0, 0)) << "outside the image";
}

TEST_F(RunTimePicture, APictureWithoutPixelsDrawsAsThePlainRectangle) {
    platform->pictures().setKeepPixels(false);
    const platform::Picture picture = platform->pictures().add(quadrants());
    image({100.0f, 100.0f}, picture.name).color = {1.0f, 0.5f, 0.0f, 1.0f};
    const Picture p = show();
    EXPECT_TRUE(near(p.at(200, 470), 255, 128, 0));
    EXPECT_TRUE(near(p.at(400, 570), 255, 128, 0));
}

}  // namespace
}  // namespace engine::test
