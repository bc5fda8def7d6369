// Which elements a point hits, top-most first.

#include "UiFixture.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

class HitTest : public UiFixture {
protected:
    // "Front" is made first but sorts above "Back"; within Back, later siblings and children are on top.
    void SetUp() override {
        front = &canvas("Front", 1);
        back = &canvas("Back", 0);
        // Panel spans (100, 100) to (500, 400). Positions of its children count from its
        // lower-left corner, so Child spans (150, 150) to (250, 250).
        GameObject& panel = box("Panel", *back, {100, 100}, {400, 300});
        box("Child", panel, {50, 50}, {100, 100});
        box("Hidden", panel, {50, 50}, {100, 100}).setActive(false);
        box("Sibling", *back, {300, 100}, {200, 100});
        // NoRay and Off come last on their canvas and would be on top. They also cover (160, 160),
        // so the first case relies on their being skipped as well.
        box("NoRay", *back, {120, 120}, {50, 50}).getComponent<Image>()->raycastTarget = false;
        box("Off", *back, {120, 120}, {50, 50}).getComponent<Image>()->setEnabled(false);
        box("Popup", *front, {450, 150}, {100, 100});
    }
    GameObject* front = nullptr;
    GameObject* back = nullptr;
};

TEST_F(HitTest, EveryElementUnderThePointTopMostFirst) {
    struct Case {
        const char* what;
        Vec2 point;
        Names hits;
    };
    const Case cases[] = {
        {"a child over its parent; the inactive child is left out", {160, 160}, {"Child", "Panel"}},
        {"a later sibling over an earlier one", {350, 150}, {"Sibling", "Panel"}},
        {"a higher canvas over a lower one made after it", {460, 160}, {"Popup", "Sibling", "Panel"}},
        {"no raycast target and a disabled image take nothing", {130, 130}, {"Panel"}},
        {"nothing", {50, 50}, {}},
        {"the edge belongs to the element", {500, 400}, {"Panel"}},
    };
    // The whole list is compared, so a missing, extra or misplaced element fails, not just a wrong
    // top one.
    for (const Case& c : cases) {
        EXPECT_EQ(hitNames(c.point), c.hits) << c.what;
    }
}

TEST_F(HitTest, SortOrderDecidesBetweenCanvases) {
    // Popup, Sibling and Panel all cover (460, 160). Lowering the order puts everything on the
    // front canvas beneath the other one, without making the canvas again.
    front->getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hitNames({460, 160}), (Names{"Sibling", "Panel", "Popup"}));
    front->setActive(false);
    EXPECT_EQ(hitNames({460, 160}), (Names{"Sibling", "Panel"}));
}

TEST_F(HitTest, TextTakesPointersAndAnElementWithoutGraphicDoesNot) {
    GameObject& label = box("Label", *back, {600, 600}, {100, 40}, false);
    auto* text = label.addComponent<Text>();
    // Bare covers the same area and comes after Label, so it would be on top if a rectangle alone
    // could be hit.
    box("Bare", *back, {600, 600}, {100, 40}, false);
    EXPECT_EQ(hitNames({650, 620}), Names{"Label"});
    text->raycastTarget = false;
    EXPECT_EQ(hitNames({650, 620}), Names{});
}

// The canvas and its button exist before the interface is installed, so installing must pick up
// objects already in the world. This needs a world of its own, set up in that order.
TEST(HitTestSetup, CanvasesMadeBeforeTheInterfaceAreFound) {
    World world;
    GameObject& root = world.createObject("Canvas");
    root.addComponent<Canvas>();
    GameObject& button = world.createObject("Button", &root);
    auto* rt = button.addComponent<RectTransform>();
    rt->anchoredPosition = Vec2(0.0f);
    button.addComponent<Image>();
    UiSystem& ui = UiSystem::install(world);
    // No frame is stepped here, so the layout has to be run by hand before the hit test.
    ui.layout();
    EXPECT_EQ(ui.topmostAt({640, 360}), &button);
}

}  // namespace
}  // namespace engine::test
