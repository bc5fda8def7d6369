// The free world's objective page: the count kept within 3 to 20 by its buttons and set by its slider, the
// difficulty buttons, the rule read from the objective lists with its text, the choices kept for the next match,
// and Continue, which wakes the free world once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/enemies/freeworld/ModesFixture.h"

namespace game::testing {
namespace {

// Each test loads the yard in free-world mode, works the objective page by calling its button
// handlers, its slider or its rule method directly, and reads back what came of it. The chosen
// count and difficulty are static members of FreeWorldTargetPage and the rule is three static
// flags of UIcontrol, so they outlive a scene load: what a test writes before loadFreeWorld is
// what the page starts from. The page object itself belongs to the scene and is looked up again
// through page().
class FreeWorldTargetPageTest : public ModesFixture {
protected:
    std::string countShown() { return page().TargetAICount->text; }
};

TEST_F(FreeWorldTargetPageTest, TheButtonsStepTheCountWithinThreeToTwenty) {
    struct Case {
        int from;
        int nexts;
        int prevs;
        int to;
    };
    // The cases run into the limits or land on them. From 19 three steps up stop at 20, from 4
    // three steps down stop at 3, from 3 five up and one down give 8 and then 7, and from 20
    // seventeen down are exactly the way to 3.
    for (const Case& c : std::vector<Case>{{19, 3, 0, 20}, {4, 0, 3, 3}, {3, 5, 1, 7}, {20, 0, 17, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " +" << c.nexts << " -" << c.prevs);
        // Written before the load, because the page sets its slider and text from the static count
        // as it starts.
        FreeWorldTargetPage::AITargetVal = c.from;
        loadFreeWorld();
        for (int i = 0; i < c.nexts; ++i) {
            page().NextIndex();
        }
        for (int i = 0; i < c.prevs; ++i) {
            page().PrevIndex();
        }
        EXPECT_EQ(FreeWorldTargetPage::AITargetVal, c.to);
        EXPECT_EQ(countShown(), std::to_string(c.to));
        // Whole numbers this small are held exactly by a float, so plain equality is enough.
        EXPECT_EQ(page().AISlider->value(), static_cast<float>(c.to));
    }
}

TEST_F(FreeWorldTargetPageTest, TheSliderSetsTheCount) {
    loadFreeWorld();
    // 12.4 lies between two counts; the page has to settle on the whole number 12 and show it
    // without a fraction.
    page().AISlider->setValue(12.4f);
    EXPECT_EQ(FreeWorldTargetPage::AITargetVal, 12);
    EXPECT_EQ(countShown(), "12");
}

TEST_F(FreeWorldTargetPageTest, TheChoicesOfTheLastMatchAreShownAgain) {
    FreeWorldTargetPage::AITargetVal = 9;
    FreeWorldTargetPage::AIDificulty = 2;
    loadFreeWorld();
    EXPECT_EQ(page().AISlider->value(), 9.0f);
    EXPECT_EQ(countShown(), "9");
    EXPECT_EQ(page().DificultyType->value(), 2);
}

TEST_F(FreeWorldTargetPageTest, ADifficultyButtonAloneShowsSelectedAndSetsTheDifficulty) {
    loadFreeWorld();
    page().SelectAIDificulty(1);
    EXPECT_EQ(FreeWorldTargetPage::AIDificulty, 1);
    EXPECT_EQ(page().DificultyType->value(), 1);
    const std::vector<std::string>& sprites = page().ButtonSprite;
    // Stops the test here if the number of buttons differs, since the lines below index three of
    // them.
    ASSERT_EQ(page().AllButtons.size(), 3u);
    // Sprite 0 is the plain look and sprite 1 the selected one, so with button 1 chosen the row
    // must read 0, 1, 0.
    EXPECT_EQ(page().AllButtons[0]->sprite, sprites[0]);
    EXPECT_EQ(page().AllButtons[1]->sprite, sprites[1]);
    EXPECT_EQ(page().AllButtons[2]->sprite, sprites[0]);
}

TEST_F(FreeWorldTargetPageTest, TheFirstObjectiveListHoldingThePagesNumberSetsTheRule) {
    struct Case {
        std::vector<int32_t> serial, timed, spare;
        int rule;  // 0 serial, 1 kill within time, 2 not to kill, 3 none
        const char* opening;
    };
    // The page's number is 0 in this scene, so a list holding 0 matches and one holding 4 does
    // not. The lists are tried in the order serial, timed, spare: the first row matches all three
    // and still gives the serial rule, the third falls through two lists to the last, and the
    // fourth matches none and leaves all three flags off.
    const std::vector<Case> cases = {
        {{0}, {0}, {0}, 0, "Eliminate all the enemies \n \n in the sequence given in the map."},
        {{4}, {0}, {0}, 1, "After your first shot on an enemy \n \n you'll have 10 seconds"},
        {{4}, {4}, {0}, 2, "all enemies soldier, \n \n the green dots on the map are secret agents"},
        {{4}, {4}, {4}, 3, "The terrorists have taken over the cargo yard, \n \n Clear them out soldier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rule " << c.rule);
        UIcontrol::isSerialAiTarget = UIcontrol::isKillAiWithinTime = UIcontrol::isAiNotToKill = false;
        loadFreeWorld();
        // The page already picks a rule from the scene's own lists while loading. A flag left over
        // from that would pass for the result of the call below, so they are cleared a second
        // time.
        UIcontrol::isSerialAiTarget = UIcontrol::isKillAiWithinTime = UIcontrol::isAiNotToKill = false;
        page().isSerialAiTarget = c.serial;
        page().isKillAiWithinTime = c.timed;
        page().isAiNotToKill = c.spare;
        page().SetAiDificultyType();
        EXPECT_EQ(UIcontrol::isSerialAiTarget, c.rule == 0);
        EXPECT_EQ(UIcontrol::isKillAiWithinTime, c.rule == 1);
        EXPECT_EQ(UIcontrol::isAiNotToKill, c.rule == 2);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the opening and lets it go on freely.
        EXPECT_EQ(page().TargetText->text.rfind(c.opening, 0), 0u) << page().TargetText->text;
        EXPECT_TRUE(engine::Log::contains("temp:=0"));
    }
}

TEST_F(FreeWorldTargetPageTest, ContinueWakesTheFreeWorldOnceAndHidesThePage) {
    FreeWorldTargetPage::AITargetVal = 4;
    loadFreeWorld();
    page().Continue();
    EXPECT_FALSE(object("HUD/FreeWorldTargetPage").activeSelf());
    EXPECT_TRUE(object("LevelSetup/FreeWorld").activeSelf());
    world.stepFrames(2);
    // An assertion that ends the test, because the second press proves nothing unless the first
    // one numbered four agents.
    ASSERT_EQ(UIcontrol::AiNummberIndex, 4);
    // A second press, as a double click or the console gives it, wakes nothing more.
    page().Continue();
    world.stepFrames(2);
    EXPECT_TRUE(engine::Log::contains("Continue: the free world is already on its way"));
    EXPECT_EQ(UIcontrol::AiNummberIndex, 4);
    EXPECT_EQ(UIcontrol::Leveltarget, 4);
}

}  // namespace
}  // namespace game::testing
