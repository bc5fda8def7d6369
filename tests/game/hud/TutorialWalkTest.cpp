// The first level's two tutorials walked from their first text to their end with the real HUD: the look area,
// the joystick, and the fire, zoom, jump and crouch controls of the HUD prefab, each pressed as a player would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/hud/Controlstutorial.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/state/SavedData.h"
#include "tests/game/hud/HudFixture.h"

namespace game {
namespace {

using engine::PointerAction;
using engine::TouchPhase;

// Walks the first level's tutorials through a loaded HUD scene, sending pointer events to controls
// by path and touch drags for looking around. withTutorial loads the yard and hangs a tutorial
// with its captions under the HUD; the test then fills in the control fields before it steps the
// first frame. After a press the tests compare the step counter, the caption shown and the
// controls that take touches, and step world time past the scheduled delays. The last test adds
// bare tutorials to new objects and checks in which level and mode they stay active.
class TutorialWalk : public testing::HudFixture {
protected:
    // The yard with a tutorial object under the HUD, added before the first frame as the prefab would hold it.
    template <class T>
    T& withTutorial(std::vector<engine::Ref<engine::Text>> T::*texts) {
        loadScene(RIDGESHOT_CONTENT_DIR "/scenes/PlayerTest.json");
        engine::GameObject& root = world.createObject("Tutorial", &object("HUD"));
        // The root stays inactive while the captions are added, so the tutorial first becomes
        // active with its list already filled.
        root.setActive(false);
        T& tutorial = *root.addComponent<T>();
        // Nine captions, because the walks expect indexes from 0 up to 8.
        for (int i = 0; i < 9; ++i) {
            engine::GameObject& text = world.createObject("Text " + std::to_string(i), &root);
            text.setActive(false);
            auto* label = text.addComponent<engine::Text>();
            label->raycastTarget = false;  // a caption never takes the touches meant for the control under it
            (tutorial.*texts).emplace_back(label);
        }
        root.setActive(true);
        return tutorial;
    }
    engine::Image* control(const std::string& name) {
        return object("HUD/Controls/" + name).getComponent<engine::Image>();
    }
    // Returns the index of the single visible caption, -1 when none is visible and -2 when several
    // are. With captions 0 and 3 visible, shown goes from -1 to 0 and then to -2, so two captions
    // at once can never pass for a valid index.
    static int32_t shownText(const std::vector<engine::Ref<engine::Text>>& texts) {
        int32_t shown = -1;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]->gameObject().activeSelf()) {
                shown = shown == -1 ? static_cast<int32_t>(i) : -2;
            }
        }
        return shown;
    }
    // A failed ASSERT here ends only this helper, not the calling test, which goes on with its own
    // checks.
    void press(const std::string& name, PointerAction action = PointerAction::Click) {
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath("HUD/Controls/" + name, action, engine::Vec2(0.0f), &error)) << error;
    }
    void tap(const std::string& name) {
        press(name, PointerAction::Down);
        // The press may have moved the tutorial on and taken the control's touches away: the release is not checked.
        ui().pointerAtPath("HUD/Controls/" + name, PointerAction::Up);
    }
    // One finger moves 30 along x at a constant y and is lifted again, so the next drag can reuse
    // the same id.
    void lookDrag() {
        touch(7, TouchPhase::Began, {700, 420});
        touch(7, TouchPhase::Moved, {730, 420});
        touch(7, TouchPhase::Ended, {730, 420});
    }
    // Both conditions matter: an image can keep raycastTarget set and still get no touches because
    // it or its object is switched off.
    bool touchable(const std::string& name) {
        const engine::Image* image = control(name);
        return image->raycastTarget && image->isActiveAndEnabled();
    }
    // Which of the controls take touches, in the order given.
    std::vector<std::string> takingTouches(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& name : names) {
            if (touchable(name)) {
                out.push_back(name);
            }
        }
        return out;
    }
};

// The order counts: takingTouches keeps the order it is given, and the result is compared element
// by element.
const std::vector<std::string> kControls = {"Joystick", "Crouch", "Jump", "Zoom", "Fire"};

TEST_F(TutorialWalk, TheControlsTutorialTeachesOneControlAtATimeAndEndsTheLevel) {
    auto& t = withTutorial<Controlstutorial>(&Controlstutorial::Alltexts);
    // The control fields are filled after the object became active but before the first frame is
    // stepped.
    t.Joystick = control("Joystick");
    t.Crouch = control("Crouch");
    t.Jumpbtn = control("Jump");
    t.Zoombtn = control("Zoom");
    t.Shootbtn = control("Fire");
    world.stepFrames(1);
    ASSERT_EQ(Controlstutorial::Obj.get(), &t);
    EXPECT_EQ(takingTouches(kControls), std::vector<std::string>{});
    EXPECT_TRUE(CameraControllesAssaults::Ignorenow) << "no looking before the first text";
    // The same drag is made twice: before the first text it must show nothing, and once text 0 is
    // up it moves the tutorial to step 1.
    lookDrag();
    EXPECT_EQ(shownText(t.Alltexts), -1);

    world.stepSeconds(1.1f);
    EXPECT_EQ(shownText(t.Alltexts), 0);
    EXPECT_FALSE(CameraControllesAssaults::Ignorenow);
    lookDrag();
    EXPECT_EQ(t.Count, 1);
    EXPECT_EQ(shownText(t.Alltexts), 1);
    EXPECT_EQ(takingTouches(kControls), std::vector<std::string>{"Joystick"});

    tap("Joystick");
    EXPECT_EQ(t.Count, 1) << "the crouch button follows 2 s after the joystick";
    // A margin of 0.1 s over the 2 s delay, so the check does not hang on the exact frame.
    world.stepSeconds(2.1f);
    EXPECT_EQ(t.Count, 2);
    EXPECT_TRUE(t.Disablejoystick);
    EXPECT_EQ(takingTouches(kControls), std::vector<std::string>{"Crouch"});

    struct Step {
        const char* press;
        int32_t count;
        std::vector<std::string> touchable;
    };
    // In this tutorial the step number is also the caption's index, so count serves for both
    // checks. Crouch comes twice because the first tap crouches (step 3) and the second stands up
    // again (step 4), which frees the jump button.
    for (const Step& s : {Step{"Crouch", 3, {"Crouch"}}, Step{"Crouch", 4, {"Jump"}}, Step{"Jump", 5, {"Zoom"}},
                          Step{"Zoom", 6, {"Fire"}}}) {
        SCOPED_TRACE(s.press);
        tap(s.press);
        world.stepFrames(1);
        EXPECT_EQ(t.Count, s.count);
        EXPECT_EQ(shownText(t.Alltexts), s.count);
        EXPECT_EQ(takingTouches(kControls), s.touchable);
    }
    EXPECT_TRUE(UIcontrol::Enablezoom) << "zoomed in";

    // The first shot hides the caption at once, but step 7 arrives only by 2.1 s after it. The
    // second shot, at 1.0 s, falls inside that wait.
    tap("Fire");
    EXPECT_EQ(shownText(t.Alltexts), -1);
    world.stepSeconds(1.0f);
    tap("Fire");  // a second shot schedules nothing more
    world.stepSeconds(1.1f);
    EXPECT_EQ(t.Count, 7);
    EXPECT_EQ(shownText(t.Alltexts), 7);
    EXPECT_EQ(takingTouches(kControls), std::vector<std::string>{"Zoom"});
    // A step scheduled by the second shot would be due by 3.1 s after the first. Setting the
    // counter back to 6 makes such a repeat visible, and the wait below runs on to 4.6 s.
    t.Count = 6;  // were the zoom-out step scheduled twice, it would come back now
    world.stepSeconds(2.5f);
    EXPECT_EQ(t.Count, 6);
    // Restores the real step, at which the next zoom tap completes the tutorial.
    t.Count = 7;

    // The key must still be missing here, so that the check after the tap proves the last step
    // wrote it.
    EXPECT_FALSE(saved::hasKey("Help"));
    tap("Zoom");
    EXPECT_TRUE(t.Onlyonce);
    EXPECT_EQ(shownText(t.Alltexts), 8);
    EXPECT_EQ(takingTouches(kControls), kControls);
    EXPECT_FALSE(t.Disablejoystick);
    EXPECT_EQ(saved::getInt("Help"), 1);
    world.stepSeconds(3.1f);
    EXPECT_TRUE(shown("LevelFailMessage"));
    EXPECT_EQ(textOf("LevelFailMessage/Text"), "Help Completed...");
}

TEST_F(TutorialWalk, TheBasicTutorialEndsInFreePlayWithTheTargetPage) {
    // Set before the tutorial is created: a tutorial decides by the mode whether to stay active as
    // soon as it is added, as the last test shows.
    UIcontrol::isChallengeMode = true;
    auto& t = withTutorial<Tutorial>(&Tutorial::Alltutorialtexts);
    t.Pausebtn = control("Pause");
    t.Joystickbtn = control("Joystick");
    t.Shootbtn = control("Fire");
    t.Zoombtn = control("Zoom");
    t.Crouchbtn = control("Crouch");
    t.Jumpbtn = control("Jump");
    const std::vector<std::string> all = {"Pause", "Joystick", "Crouch", "Jump", "Zoom", "Fire"};
    world.stepFrames(1);
    ASSERT_EQ(Tutorial::Obj.get(), &t);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 0);
    EXPECT_EQ(takingTouches(all), std::vector<std::string>{});
    // takingTouches cannot tell why a control is left out; here the Jump and Crouch images
    // themselves are disabled.
    EXPECT_FALSE(control("Jump")->enabled());
    EXPECT_FALSE(control("Crouch")->enabled());

    lookDrag();
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 1);
    EXPECT_EQ(takingTouches(all), std::vector<std::string>{"Joystick"});
    tap("Joystick");
    world.stepSeconds(3.1f);
    EXPECT_EQ(t.count, 2);
    EXPECT_TRUE(t.Disablejoystick);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 2);

    // Down and Up are sent apart to show that the release, not the press, moves the step from 2 to
    // 3.
    press("Fire", PointerAction::Down);
    EXPECT_EQ(t.count, 2) << "pressing is not yet firing";
    press("Fire", PointerAction::Up);
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 3);
    EXPECT_FALSE(control("Fire")->raycastTarget);
    EXPECT_TRUE(control("Zoom")->raycastTarget);

    // The zoom press moves the step at once, but caption 4 follows about 2 s later, with none
    // shown in between.
    press("Zoom");
    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(shownText(t.Alltutorialtexts), -1);
    EXPECT_FALSE(control("Zoom")->raycastTarget);
    world.stepSeconds(2.1f);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 4);
    // From here on captions no longer match the steps: step 5 shows 7, step 6 shows 5, step 7
    // shows 6 and step 8 shows 8.
    press("Zoom");
    EXPECT_EQ(t.count, 5);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 7);
    EXPECT_TRUE(touchable("Jump"));

    tap("Jump");
    EXPECT_EQ(t.count, 6);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 5);
    EXPECT_TRUE(touchable("Crouch"));
    world.stepSeconds(1.0f);  // the jump lands
    // The first press crouches and the second stands up; the tutorial ends only with the second.
    press("Crouch");
    EXPECT_EQ(t.count, 7);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 6);
    EXPECT_FALSE(hud().Targetpage->activeSelf());
    press("Crouch");
    EXPECT_EQ(t.count, 8);
    EXPECT_EQ(shownText(t.Alltutorialtexts), 8);
    EXPECT_EQ(takingTouches(all), all);
    EXPECT_FALSE(t.Disablejoystick);
    world.stepSeconds(2.1f);
    EXPECT_TRUE(hud().Targetpage->activeSelf()) << "free play opens with the briefing";
    EXPECT_FALSE(saved::hasKey("Help")) << "the basic tutorial leaves the key to the level selection";
}

TEST_F(TutorialWalk, EachTutorialStandsDownOutsideItsLevelAndMode) {
    struct Case {
        int32_t level;
        bool challenge;
        bool help;
        bool basic;
        bool controls;
    };
    // Only level 1 with Help at 0 keeps a tutorial: the controls one in career, the basic one in
    // challenge. Level 2, or Help at 1, switches both off in either mode.
    for (const Case& c : {Case{1, false, false, false, true}, Case{1, true, false, true, false},
                          Case{2, false, false, false, false}, Case{2, true, false, false, false},
                          Case{1, false, true, false, false}, Case{1, true, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.challenge ? " challenge" : " career") + (c.help ? " help" : ""));
        LevelselectionPage::CurrentLevel = c.level;
        UIcontrol::isChallengeMode = c.challenge;
        saved::setInt("Help", c.help ? 1 : 0);
        engine::GameObject& basic = world.createObject("Basic");
        basic.addComponent<Tutorial>();
        engine::GameObject& controls = world.createObject("Controls");
        controls.addComponent<Controlstutorial>();
        // No frame is stepped before these checks: the tutorial decides while its component is
        // being added. One that stands down leaves its object inactive and Obj null.
        EXPECT_EQ(basic.activeSelf(), c.basic);
        EXPECT_EQ(Tutorial::Obj.get() != nullptr, c.basic);
        EXPECT_EQ(controls.activeSelf(), c.controls);
        EXPECT_EQ(Controlstutorial::Obj.get() != nullptr, c.controls);
        // Destroying at once clears both Obj pointers, so the next row starts without an instance
        // from this one.
        world.destroyImmediate(basic);
        world.destroyImmediate(controls);
        EXPECT_EQ(Tutorial::Obj.get(), nullptr);
        EXPECT_EQ(Controlstutorial::Obj.get(), nullptr);
    }
}

}  // namespace
}  // namespace game
