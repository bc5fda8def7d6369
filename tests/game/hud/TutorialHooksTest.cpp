// The HUD's zoom, jump and crouch handlers advance the two tutorials only at their own steps; any other step, or
// no tutorial at all, leaves them be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/hud/Controlstutorial.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

// Calls the HUD's zoom, jump and crouch handlers directly and checks, case by case, how far a
// tutorial's step counter moves. Each case sets the static crouch and zoom flags and the step by
// hand before the press, so a row does not rely on the step reached by the row before. The first
// test also reads which caption is shown, the second the controls tutorial's completion flag.
class TutorialHooksTest : public testing::RifleFixture {
protected:
    enum class Press { Zoom, Jump, Crouch };
    void press(UIcontrol& hud, Press what) {
        switch (what) {
            case Press::Zoom: hud.CheckZoomstatus(); break;
            case Press::Jump: hud.CheckJumpfunc(); break;
            case Press::Crouch: hud.CheckCrouchStatus(); break;
        }
    }
};

TEST_F(TutorialHooksTest, TheBasicTutorialMovesOnlyAtTheStepOfTheControlPressed) {
    UIcontrol& hud = makeHud();
    Tutorial& tutorial = makeBasicTutorial(0);
    struct Case {
        int32_t step;
        Press press;
        bool crouchedBefore;
        int32_t stepAfter;
        int32_t text;  // -1: none shown
    };
    // The first five rows press the right control at steps 3 to 7, the last four a wrong one or
    // the right one in the wrong posture. Step 7 waits for standing up: a crouch press while
    // crouched moves it to 8, while the same press from standing leaves it at 7.
    for (const Case& c : {Case{3, Press::Zoom, false, 4, -1}, Case{4, Press::Zoom, false, 5, 7},
                          Case{5, Press::Jump, false, 6, 5}, Case{6, Press::Crouch, false, 7, 6},
                          Case{7, Press::Crouch, true, 8, 8}, Case{2, Press::Zoom, false, 2, -1},
                          Case{5, Press::Crouch, false, 5, -1}, Case{6, Press::Jump, false, 6, -1},
                          Case{7, Press::Crouch, false, 7, -1}}) {
        SCOPED_TRACE(c.step);
        UIcontrol::CheckCrouch = c.crouchedBefore;
        UIcontrol::Enablezoom = false;
        tutorial.count = c.step;
        // Hides the caption left by the previous row, so that -1 means this press showed nothing.
        tutorial.Disablealltexts();
        press(hud, c.press);
        EXPECT_EQ(tutorial.count, c.stepAfter);
        EXPECT_EQ(shownText(tutorial), c.text);
    }
}

TEST_F(TutorialHooksTest, TheControlsTutorialHearsZoomJumpCrouchAndStandAtItsSteps) {
    UIcontrol& hud = makeHud();
    auto* tutorial = world.createObject("Controls tutorial").addComponent<Controlstutorial>();
    ASSERT_EQ(Controlstutorial::Obj.get(), tutorial);
    // Jump while crouched at the jump step stands the soldier up and waits for a real jump.
    struct Case {
        int32_t step;
        Press press;
        bool crouchedBefore;
        int32_t stepAfter;
        bool completed;
    };
    // The completing row must stay last: the loop does not reset Onlyonce, so a row after it that
    // expects false would fail.
    for (const Case& c :
         {Case{2, Press::Crouch, false, 3, false}, Case{3, Press::Crouch, true, 4, false},
          Case{4, Press::Jump, false, 5, false}, Case{4, Press::Jump, true, 4, false},
          Case{5, Press::Zoom, false, 6, false}, Case{6, Press::Zoom, false, 6, false},
          Case{2, Press::Jump, false, 2, false}, Case{3, Press::Zoom, false, 3, false},
          Case{7, Press::Zoom, false, 7, true}}) {
        SCOPED_TRACE(std::to_string(c.step) + (c.crouchedBefore ? " crouched" : ""));
        UIcontrol::CheckCrouch = c.crouchedBefore;
        UIcontrol::Enablezoom = false;
        tutorial->Count = c.step;
        press(hud, c.press);
        EXPECT_EQ(tutorial->Count, c.stepAfter);
        EXPECT_EQ(tutorial->Onlyonce, c.completed);
    }
}

}  // namespace
}  // namespace game
