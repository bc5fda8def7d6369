// The follow panel's turn through the services not used yet, and the social sign-in on the simulated network.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/FacebookController.h"
#include "game/monetisation/SocialBtnsController.h"
#include "game/state/StoreManager.h"
#include "tests/game/monetisation/EngagementFixture.h"

namespace game::testing {
namespace {

class Social : public EngagementFixture {
protected:
    // Joins the names of the visible buttons with a plus sign, so two shown at once give
    // "FacebookBtn+YoutubeBtn" and fail the comparison, while an empty string means that none is
    // shown.
    std::string shownButton() {
        std::string shown;
        for (const char* name : {"FacebookBtn", "YoutubeBtn", "TwitterBtn", "InstagramBtn"}) {
            if (object(std::string(kPopUps) + "Social/Panel/" + name).activeInHierarchy()) {
                shown += shown.empty() ? name : std::string("+") + name;
            }
        }
        return shown;
    }
    bool logged(const std::string& text) {
        const auto lines = engine::Log::captured();
        return std::ranges::any_of(lines, [&](const std::string& l) { return l.find(text) != l.npos; });
    }
};

// The saved turn says where the search starts. Opening skips services already used, shows the
// first free one and saves the position after it.
TEST_F(Social, ThePanelShowsTheNextServiceNotUsedYet) {
    struct Case {
        const char* name;
        std::vector<const char*> used;
        int32_t turn;
        std::string shown;
        // Negative when the row does not check the saved turn.
        int32_t turnAfter;
    };
    // Positions run from 0, Facebook, to 3, Instagram. With the first three used and the turn at
    // 1, the search passes 1 and 2, shows 3 and saves 4. A turn outside the range, such as 4 or
    // -7, starts again at Facebook.
    const Case cases[] = {
        {"a fresh install", {}, 0, "FacebookBtn", 1},
        {"Facebook and YouTube used", {"FacebookUsed", "YoutubeUsed"}, 0, "TwitterBtn", 3},
        {"a turn past the last", {}, 4, "FacebookBtn", 1},
        {"a turn far out of range", {}, -7, "FacebookBtn", 1},
        {"Instagram's turn, used", {"InstagramUsed"}, 3, "FacebookBtn", 1},
        {"only Instagram left", {"FacebookUsed", "YoutubeUsed", "TwitterUsed"}, 1, "InstagramBtn", 4},
        {"all used", {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"}, 2, "", -1},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is launched once for the whole table, so marks left by the previous row have
        // to go before this row sets its own.
        for (const char* key : SocialBtnsController::kUsedKeys) {
            prefs->deleteKey(key);
        }
        for (const char* key : c.used) {
            prefs->setString(key, "true");
        }
        prefs->setInt(SocialBtnsController::kTurnKey, c.turn);
        SocialBtnsController::instance->Open();
        EXPECT_EQ(shownButton(), c.shown);
        if (c.turnAfter >= 0) {
            EXPECT_EQ(prefs->getInt(SocialBtnsController::kTurnKey), c.turnAfter);
        }
        // Read whichever button is showing, so the amount must be filled in even while the Twitter
        // button is hidden.
        EXPECT_EQ(object(std::string(kPopUps) + "Social/Panel/TwitterBtn/Coins").getComponent<engine::Text>()->text,
                  std::to_string(SocialBtnsController::instance->TwitterRewardCoins));
        SocialBtnsController::instance->Close();
    }
}

// The press marks the service used and moves the panel on at once; only the coins wait.
TEST_F(Social, AFollowPaysAfterTwoSecondsAndThePanelMovesOn) {
    launch();
    SocialBtnsController::instance->Open();
    ASSERT_EQ(shownButton(), "FacebookBtn");
    press("Social/Panel/FacebookBtn");
    EXPECT_EQ(prefs->getString("FacebookUsed"), "true");
    EXPECT_EQ(shownButton(), "YoutubeBtn");
    // Read after the press, so coins paid immediately would already be included and the final sum
    // would fail.
    const int32_t before = StoreManager::GET_COINS();
    world.stepSeconds(2.1f);
    EXPECT_EQ(StoreManager::GET_COINS(), before + SocialBtnsController::instance->FBRewardCoins);
}

// Walks one session through start-up, a cancelled login, an accepted one and a logout.
TEST_F(Social, SignInInitialisesAFrameLaterAndLogsInAndOut) {
    launch();
    world.stepFrames(1);
    EXPECT_TRUE(platform->social().initialized());
    EXPECT_TRUE(logged("------- FB initialized successfully"));
    EXPECT_EQ(platform->social().activations(), 1);
    // The simulated network needs its answer before FBLogIn asks, and the outcome is checked one
    // frame later.
    platform->social().setAnswerInAdvance(engine::platform::LoginAnswer::Cancel);
    FacebookController::instance->FBLogIn();
    world.stepFrames(1);
    EXPECT_FALSE(platform->social().loggedIn());
    EXPECT_TRUE(logged("User cancelled login"));
    EXPECT_EQ(platform->social().askedPermissions(), (std::vector<std::string>{"public_profile", "email"}));
    platform->social().setAnswerInAdvance(engine::platform::LoginAnswer::Accept);
    FacebookController::instance->FBLogIn();
    world.stepFrames(1);
    EXPECT_TRUE(platform->social().loggedIn());
    EXPECT_TRUE(logged("------ FB login successfull"));
    // No frame is stepped after this call: while signed in, the same method logs out on the spot.
    FacebookController::instance->FBLogIn();
    EXPECT_FALSE(platform->social().loggedIn()) << "a second press logs out";
}

TEST_F(Social, AFailedInitialisationIsLogged) {
    // Has to come before launch, because the launched scene starts the initialisation by itself.
    platform->social().setInitFails(true);
    launch();
    world.stepFrames(1);
    EXPECT_FALSE(platform->social().initialized());
    EXPECT_TRUE(logged("Failed to Initialize the Facebook SDK"));
}

}  // namespace
}  // namespace game::testing
