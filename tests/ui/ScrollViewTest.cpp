// The scroll view of long lists: a 1000-unit strip of cards in a 400-unit view, its place kept by a slider
// scroll bar, moved by dragging (on a card too), the mouse wheel over it and the paging keys.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace engine::test {
namespace {

class Scrolling : public UiFixture {
protected:
    void SetUp() override {
        GameObject& root = canvas("Canvas");
        GameObject& viewObject = box("View", root, {440, 300}, {400, 120});
        GameObject& strip = element("Strip", viewObject, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {1000, 100}, {0, 0}}, false);
        box("Card", strip, {0, 0}, {1000, 100});
        bar = box("Bar", root, {440, 260}, {400, 20}).addComponent<Slider>();
        view = viewObject.addComponent<ScrollView>();
        view->content = strip.getComponent<RectTransform>();
        view->scrollbar = bar;
        content = view->content.get();
        world.stepFrames(1);
    }
    void frames(int n = 1) { world.stepFrames(n); }

    ScrollView* view = nullptr;
    Slider* bar = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, TheScrollBarPlacesTheContentAlongItsLength) {
    EXPECT_FLOAT_EQ(view->scrollLength(), 600.0f);
    const struct {
        float value, x;
    } cases[] = {{0.0f, 0.0f}, {0.2f, -120.0f}, {1.0f, -600.0f}, {1.7f, -600.0f}, {-0.3f, 0.0f}};
    for (const auto& c : cases) {
        bar->setValue(c.value);
        frames();
        EXPECT_FLOAT_EQ(content->anchoredPosition.x, c.x) << c.value;
    }
}

TEST_F(Scrolling, DraggingTheListEvenOnACardMovesTheBarWithTheFinger) {
    std::string error;
    // The finger moves 120 pixels to the left: the strip follows it, showing what lies 120 units further on.
    ASSERT_TRUE(ui.pointerAtPath("Canvas/View/Strip/Card", PointerAction::Drag, Vec2(-120.0f, 0.0f), &error))
        << error;
    frames();
    EXPECT_NEAR(bar->value(), 0.2f, 0.02f);
    EXPECT_NEAR(content->anchoredPosition.x, -120.0f, 12.0f);
    ASSERT_TRUE(ui.pointerAtPath("Canvas/View/Strip/Card", PointerAction::Drag, Vec2(500.0f, 0.0f), &error));
    frames();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);  // never past the start
}

TEST_F(Scrolling, WheelOverTheViewAndPagingKeysMoveIt) {
    input.setMousePosition({640.0f, 360.0f});
    frames();
    const struct {
        const char* action;
        float after;
    } steps[] = {{"wheel down", 0.1f}, {"PageDown", 0.35f}, {"End", 1.0f}, {"PageUp", 0.75f}, {"wheel up", 0.65f},
                 {"Home", 0.0f}};
    for (const auto& s : steps) {
        const std::string action = s.action;
        if (action == "wheel down") {
            input.mouseWheel(-1.0f);
        } else if (action == "wheel up") {
            input.mouseWheel(1.0f);
        } else {
            input.keyTap(action);
        }
        frames();
        EXPECT_NEAR(view->normalizedPosition(), s.after, 1e-4f) << action;
    }
    // The wheel away from the view scrolls nothing.
    input.setMousePosition({100.0f, 100.0f});
    input.mouseWheel(-3.0f);
    frames();
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 0.0f);
}

TEST_F(Scrolling, AFocusedButtonFurtherOnIsScrolledIntoView) {
    GameObject& strip = view->content->gameObject();
    auto* far = box("Far", strip, {850, 0}, {100, 100}).addComponent<Button>();
    auto* near = box("Near", strip, {20, 0}, {100, 100}).addComponent<Button>();
    far->focusScale = near->focusScale = 1.0f;  // a focused button that grows would move the edges it is fitted by
    frames();
    ui.setFocus(far);
    frames(2);
    // The button's right edge (950 along the strip) meets the view's (400 wide): 550 of 600.
    EXPECT_NEAR(view->normalizedPosition(), 550.0f / 600.0f, 1e-3f);
    ui.setFocus(near);
    frames(2);
    EXPECT_NEAR(view->normalizedPosition(), 20.0f / 600.0f, 1e-3f);
    // The focus stays; the player pages on and the list stays where the player put it.
    input.keyTap("End");
    frames(3);
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 1.0f);
}

TEST_F(Scrolling, ContentThatFitsTheViewStaysPut) {
    content->sizeDelta.x = 300.0f;
    frames();
    EXPECT_FLOAT_EQ(view->scrollLength(), 0.0f);
    std::string error;
    ASSERT_TRUE(ui.pointerAtPath("Canvas/View/Strip/Card", PointerAction::Drag, Vec2(-120.0f, 0.0f), &error));
    frames();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
}

}  // namespace
}  // namespace engine::test
