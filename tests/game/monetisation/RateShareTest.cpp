// The rate prompt, the rate buttons and the share prompt: which stars offer the store, what each button
// stores, opens and shares, and how the level decision moves from rating to sharing once rated.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/monetisation/RateBtnHandler.h"
#include "game/monetisation/RatePage.h"
#include "game/monetisation/SharePage.h"
#include "tests/game/monetisation/EngagementFixture.h"

namespace game::testing {
namespace {

constexpr const char* kStore = "market://details?id=org.ridgeshot.game";

class RateAndShare : public EngagementFixture {
protected:
    int litStars() {
        int lit = 0;
        for (int i = 1; i <= 5; ++i) {
            // Adds 1 for each star whose fill is showing; a hidden prompt would count as 0.
            lit += object(std::string(kPopUps) + "Rate/PopUp/Stars/Star" + std::to_string(i) + "/Fill")
                       .activeInHierarchy();
        }
        return lit;
    }
    bool shownOnRate(const char* button) { return object(std::string(kPopUps) + "Rate/PopUp/" + button).activeInHierarchy(); }
};

// Four stars or more offer the store and three or fewer only a thank-you, yet either button closes
// the prompt and stores IsRated.
TEST_F(RateAndShare, StarsChooseTheButtonAndOnlyHighRatingsReachTheStore) {
    struct Case {
        const char* name;
        std::vector<int> stars;
        const char* button;  // the one shown, then pressed
        int lit;
        bool opensStore;
    };
    const Case cases[] = {
        {"three stars", {3}, "ThankYouBtn", 3, false},
        {"five stars", {5}, "RateBtn", 5, true},
        {"four stars", {4}, "RateBtn", 4, true},
        {"five then two", {5, 2}, "ThankYouBtn", 5, false},
        {"one", {1}, "ThankYouBtn", 1, false},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass ended with "true", so without this reset the check after the press
        // would prove nothing.
        prefs->setString("IsRated", "false");
        platform->urls().clearRecord();
        RatePage::instance->Open();
        // Opening has to clear the stars that the previous pass left lit.
        EXPECT_EQ(litStars(), 0);
        for (const int n : c.stars) {
            press("Rate/PopUp/Stars/Star" + std::to_string(n));
        }
        EXPECT_EQ(litStars(), c.lit);
        EXPECT_TRUE(shownOnRate(c.button));
        EXPECT_FALSE(shownOnRate(std::string(c.button) == "RateBtn" ? "ThankYouBtn" : "RateBtn"));
        press(std::string("Rate/PopUp/") + c.button);
        EXPECT_FALSE(open("Rate"));
        EXPECT_EQ(prefs->getString("IsRated"), "true");
        EXPECT_EQ(platform->urls().wasOpened(kStore), c.opensStore);
    }
}

TEST_F(RateAndShare, ARateButtonOpensThePromptAndGreysOutOnceRated) {
    launch();
    auto makeButton = [this](const char* name) {
        engine::GameObject& o = world.createObject(name);
        auto* button = o.addComponent<engine::Button>();
        o.addComponent<RateBtnHandler>();
        // Gives the new handler a frame to set up its button before the caller reads or presses
        // it.
        world.stepFrames(1);
        return button;
    };
    engine::Button* first = makeButton("RateUs");
    EXPECT_TRUE(first->interactable());
    first->press();
    ASSERT_TRUE(open("Rate"));
    // The prompt's methods are called directly, which skips the wait for the pop-in that press()
    // needs.
    RatePage::instance->StarClick(2);
    RatePage::instance->ThankYouClick();
    EXPECT_FALSE(first->interactable()) << "told by the prompt";
    EXPECT_FALSE(makeButton("RateUs Later")->interactable()) << "read from IsRated";
}

TEST_F(RateAndShare, TheShareButtonMarksTheShareAndOffersTheStoreLink) {
    launch();
    SharePage::instance->Open();
    press("Share/PopUp/ShareBtn");
    EXPECT_FALSE(open("Share"));
    EXPECT_EQ(prefs->getString("IsFBShared"), "true");
    ASSERT_EQ(platform->share().shares().size(), 1u);
    EXPECT_EQ(platform->share().shares()[0].title, "Ridgeshot");
    EXPECT_EQ(platform->share().shares()[0].text,
              "All New Exciting Game\nhttps://play.google.com/store/apps/details?id=org.ridgeshot.game");
    // A different route from the button above: it is recorded as a call on the device's activity.
    AdManager::instance->ShareIT();  // the phone's own share, through its activity's hook
    EXPECT_EQ(platform->device().activityCalls(), std::vector<std::string>{"shareIt(2)"});
}

TEST_F(RateAndShare, ALevelListedForBothRatesFirstAndSharesOnceRated) {
    launch();
    // The fixture starts offline. Going online only after launch() keeps the launch itself without
    // a network, and the level lists are then set by hand.
    platform->reachability().setMode(engine::platform::NetworkMode::Online);
    AdManager::instance->RatingPopInLevels = {4};
    AdManager::instance->SharingPopInLevels = {4};
    AdManager::instance->RunActions(AdManager::PageType::LCPage, 4, 0);
    EXPECT_TRUE(open("Rate"));
    EXPECT_FALSE(open("Share"));
    RatePage::instance->StarClick(5);
    RatePage::instance->RateClick();
    // The same call as before, with the same level. Only the rating in between has changed, so
    // that alone turns the answer from Rate to Share.
    AdManager::instance->RunActions(AdManager::PageType::LCPage, 4, 0);
    EXPECT_FALSE(open("Rate"));
    EXPECT_TRUE(open("Share"));
}

}  // namespace
}  // namespace game::testing
