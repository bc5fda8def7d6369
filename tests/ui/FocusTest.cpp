// Keyboard and gamepad focus on a canvas with navigation: a cross of buttons around a centre one, a back button
// in a corner, and a second canvas without navigation whose buttons the keys must never reach.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/ui/UiFixture.h"

namespace engine::test {
namespace {

class FocusTest : public UiFixture {
protected:
    // Boxes are placed by their lower-left corner and are all 100 x 100, so differences between
    // corners are also differences between centres.
    FocusTest() {
        GameObject& menu = canvas("Menu");
        menu.getComponent<Canvas>()->navigation = true;
        for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>>{
                 {"Centre", {590, 310}}, {"Left", {290, 310}}, {"Right", {890, 310}}, {"Up", {590, 560}},
                 {"Down", {590, 60}}, {"UpRight", {890, 600}}, {"Back", {20, 620}}}) {
            Button* b = box(name, menu, at, {100, 100}).addComponent<Button>();
            // The init-capture gives each listener its own copy of the name, which must outlast
            // the temporary list that the loop walks.
            b->onClick.addListener([this, name = name] { pressed.push_back(name); });
            buttons[name] = b;
        }
        buttons["Back"]->backKey = true;
        // Navigation is left unset here. Fire stands to the lower right of the menu's buttons,
        // where a search to the right or down could reach it.
        GameObject& hud = canvas("Hud", 5);
        Button* fire = box("Fire", hud, {1100, 40}, {100, 100}).addComponent<Button>();
        fire->onClick.addListener([this] { pressed.push_back("Fire"); });
        // One frame runs before a test acts, so the buttons already have their places when focus
        // looks for a neighbour.
        world.stepFrames(1);
    }

    std::string focusedName() const { return ui.focused() != nullptr ? ui.focused()->name() : "none"; }

    // Steps the frames itself, so on return the key has taken effect and the focus can be read at
    // once.
    void tap(const std::string& key) {
        input.keyTap(key);
        world.stepFrames(2);
    }

    std::map<std::string, Button*> buttons;
    std::vector<std::string> pressed;
};

TEST_F(FocusTest, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    tap("Down");
    EXPECT_EQ(focusedName(), "Back") << "the first key shows the focus on the top-left button";
    ui.setFocus(buttons["Centre"]);
    struct Case {
        const char* key;
        const char* expected;
    };
    for (const Case& c : {Case{"Left", "Left"}, Case{"Right", "Right"}, Case{"Up", "Up"}, Case{"Down", "Down"},
                          Case{"W", "Up"}, Case{"D", "Right"}}) {
        // Every case starts from the centre again, so no result depends on the case before it.
        ui.setFocus(buttons["Centre"]);
        tap(c.key);
        EXPECT_EQ(focusedName(), c.expected) << c.key;
    }
    // From the right-hand button, up goes to the one above it, not to the nearer one up and to the left.
    ui.setFocus(buttons["Right"]);
    // Up is 250 higher but 300 to the left, while UpRight is 290 higher and straight in line.
    tap("Up");
    EXPECT_EQ(focusedName(), "UpRight");
    // Back is 20 higher than UpRight but 870 to its left, and that does not count as up.
    tap("Up");
    EXPECT_EQ(focusedName(), "UpRight") << "nothing further up: the focus stays";
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, EnterOrAPressesTheFocusAndEscapePressesBack) {
    tap("Return");
    EXPECT_TRUE(pressed.empty()) << "nothing focused, nothing pressed";
    ui.setFocus(buttons["Right"]);
    tap("Return");
    tap("Space");
    // Escape presses Back although the focus is on Right, so the back button needs no focus of its
    // own.
    tap("Escape");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Right", "Right", "Back"}));
}

TEST_F(FocusTest, TheFocusShowsAsATintAndSkipsHiddenAndDisabledButtons) {
    ui.setFocus(buttons["Centre"]);
    world.stepFrames(1);
    const Color focusTint = buttons["Centre"]->highlightedColor;
    EXPECT_EQ(buttons["Centre"]->gameObject().getComponent<Image>()->tint, focusTint);
    EXPECT_FLOAT_EQ(buttons["Centre"]->gameObject().transform().localScale().x, buttons["Centre"]->focusScale);
    buttons["Left"]->gameObject().setActive(false);
    // With Left gone, Back is what remains to the left: 570 across and 310 up from the centre.
    tap("Left");
    EXPECT_EQ(focusedName(), "Back") << "the hidden button is passed over for the next one that way";
    ui.setFocus(buttons["Centre"]);
    buttons["Up"]->setInteractable(false);
    tap("Up");
    EXPECT_EQ(focusedName(), "UpRight") << "the disabled button is passed over";
    // Losing the focus must undo both of its marks, the tint and the scale.
    EXPECT_NE(buttons["Centre"]->gameObject().getComponent<Image>()->tint, focusTint);
    EXPECT_FLOAT_EQ(buttons["Centre"]->gameObject().transform().localScale().x, 1.0f) << "back to its own size";
}

TEST_F(FocusTest, TheMouseFocusesWhatItHoversButKeysNeverReachACanvasWithoutNavigation) {
    // The middle of Left; the second point below is the middle of Fire. Leaving a button for one
    // that takes no focus keeps the old focus.
    input.setMousePosition({340, 360});
    world.stepFrames(2);
    EXPECT_EQ(focusedName(), "Left");
    input.setMousePosition({1150, 90});
    world.stepFrames(2);
    EXPECT_EQ(focusedName(), "Left") << "the in-level button takes no focus";
    ui.setFocus(buttons["Right"]);
    // Walks toward the corner where Fire stands, with more steps than the menu has buttons that
    // way.
    for (int i = 0; i < 4; ++i) {
        tap("Right");
        tap("Down");
    }
    EXPECT_NE(focusedName(), "Fire");
    tap("Escape");
    // Hovering and moving the focus have pressed nothing; the one entry comes from Escape.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Back"}));
}

}  // namespace
}  // namespace engine::test
