// The HUD's zoom, jump and crouch handlers advance the two tutorials only at their own steps; any other step, or
// no tutorial at all, leaves them be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

/// The controls tutorial's step and the operations the HUD calls on it.
class FakeControlsTutorial : public engine::Component {
public:
    static engine::Ref<FakeControlsTutorial> Obj;
    int32_t Count = 0;
    std::vector<std::string> calls;
    void Enabletexts(int32_t index) { calls.push_back("Enabletexts " + std::to_string(index)); }
    void ShowZoomInbutton() { calls.emplace_back("ShowZoomInbutton"); }
    void Showshootbutton() { calls.emplace_back("Showshootbutton"); }
    void Showstandbutton() { calls.emplace_back("Showstandbutton"); }
    void ShowJumpbutton() { calls.emplace_back("ShowJumpbutton"); }
    void Enableallbuttons() { calls.emplace_back("Enableallbuttons"); }
};
engine::Ref<FakeControlsTutorial> FakeControlsTutorial::Obj;

bool registerControlsTutorial() {
    static const bool ours = [] {
        auto& registry = engine::Registry::instance();
        if (registry.find("Controlstutorial") != nullptr) {
            return false;
        }
        registry.define<FakeControlsTutorial>("Controlstutorial")
            .field("Count", &FakeControlsTutorial::Count)
            .op("Enabletexts", &FakeControlsTutorial::Enabletexts)
            .op("ShowZoomInbutton", &FakeControlsTutorial::ShowZoomInbutton)
            .op("Showshootbutton", &FakeControlsTutorial::Showshootbutton)
            .op("Showstandbutton", &FakeControlsTutorial::Showstandbutton)
            .op("ShowJumpbutton", &FakeControlsTutorial::ShowJumpbutton)
            .op("Enableallbuttons", &FakeControlsTutorial::Enableallbuttons)
            .staticField("Obj", &FakeControlsTutorial::Obj);
        return true;
    }();
    return ours;
}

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
    if (!standInFor("Tutorial", engine::typeOf<testing::FakeTutorial>())) {
        GTEST_SKIP() << "the game has its own basic tutorial now";
    }
    UIcontrol& hud = makeHud();
    auto* tutorial = world.createObject("Tutorial").addComponent<testing::FakeTutorial>();
    testing::FakeTutorial::Obj = tutorial;
    struct Case {
        int32_t step;
        Press press;
        bool crouchedBefore;
        int32_t stepAfter;
        std::vector<int32_t> texts;
    };
    for (const Case& c : {Case{3, Press::Zoom, false, 4, {}}, Case{4, Press::Zoom, false, 5, {7}},
                          Case{5, Press::Jump, false, 6, {5}}, Case{6, Press::Crouch, false, 7, {6}},
                          Case{7, Press::Crouch, true, 8, {8}}, Case{2, Press::Zoom, false, 2, {}},
                          Case{5, Press::Crouch, false, 5, {}}, Case{6, Press::Jump, false, 6, {}},
                          Case{7, Press::Crouch, false, 7, {}}}) {
        SCOPED_TRACE(c.step);
        UIcontrol::CheckCrouch = c.crouchedBefore;
        UIcontrol::Enablezoom = false;
        tutorial->count = c.step;
        tutorial->shownTexts.clear();
        press(hud, c.press);
        EXPECT_EQ(tutorial->count, c.stepAfter);
        EXPECT_EQ(tutorial->shownTexts, c.texts);
    }
}

TEST_F(TutorialHooksTest, TheControlsTutorialHearsZoomJumpCrouchAndStandAtItsSteps) {
    if (!registerControlsTutorial()) {
        GTEST_SKIP() << "the game has its own controls tutorial now";
    }
    UIcontrol& hud = makeHud();
    auto* tutorial = world.createObject("Controls tutorial").addComponent<FakeControlsTutorial>();
    FakeControlsTutorial::Obj = tutorial;
    // Jump while crouched at the jump step stands the soldier up and waits for a real jump.
    struct Case {
        int32_t step;
        Press press;
        bool crouchedBefore;
        std::vector<std::string> calls;
    };
    for (const Case& c :
         {Case{2, Press::Crouch, false, {"Showstandbutton"}}, Case{3, Press::Crouch, true, {"ShowJumpbutton"}},
          Case{4, Press::Jump, false, {"ShowZoomInbutton"}}, Case{4, Press::Jump, true, {}},
          Case{5, Press::Zoom, false, {"Showshootbutton"}},
          Case{7, Press::Zoom, false, {"Enabletexts -1", "Enableallbuttons"}}, Case{6, Press::Zoom, false, {}},
          Case{2, Press::Jump, false, {}}}) {
        SCOPED_TRACE(std::to_string(c.step) + (c.crouchedBefore ? " crouched" : ""));
        UIcontrol::CheckCrouch = c.crouchedBefore;
        UIcontrol::Enablezoom = false;
        tutorial->Count = c.step;
        tutorial->calls.clear();
        press(hud, c.press);
        EXPECT_EQ(tutorial->calls, c.calls);
    }
}

}  // namespace
}  // namespace game
