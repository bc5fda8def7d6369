// The cross-promotion: the menu advert's timing, its link and what waits for its close; the back key's exit
// pop-up and its advert; the more-games tile's cycle through the slots across appearances and launches.

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/DailyGiftPage.h"
#include "game/monetisation/DateController.h"
#include "game/monetisation/ExitPopUp.h"
#include "game/monetisation/MenuAdPage.h"
#include "game/monetisation/OtherGameController.h"
#include "tests/game/monetisation/RewardPopUpsFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono;

// Drives the menu advert, the exit pop-up and the more-games tile with taps, key presses and
// stepped frames, then reads the outcome from shown objects, recorded links and stored prefs.
// SetUp writes the advert fields straight into AdManager::instance, and a test that needs other
// values overwrites them there before it opens a page. The tile is built by hand instead: makeTile
// stands for a launch and appear for one appearance within it, while the prefs outlive both and
// carry the tile's position along.
class CrossPromotion : public RewardPopUpsFixture {
protected:
    void SetUp() override {
        RewardPopUpsFixture::SetUp();
        // The base SetUp has to run first, because the advert object is dereferenced here and must
        // exist by then.
        AdManager& ads = *AdManager::instance;
        ads.MenuAdTexture = "picture:9";
        ads.MenuAdLinkTo = "https://games.ridgeshot.example/ridge-patrol";
        ads.ExitAdLinkTo = "https://games.ridgeshot.example/snowline-sniper";
        // Only the value 1 counts as on: the exit advert test below gets no picture with 0 or with
        // 2.
        ads.IsAdsOn = 1;
    }

    // The scale stands in for visibility: the button is present all along, at 0 until its pop-in
    // and at 1 once that has played.
    float closeScale() { return rewards("MenuAd/CloseBtn").transform().localScale().x; }

    // Press and release each get a frame of their own, so the key is up again when the next call
    // starts and every call is a separate press.
    void backKey() {
        input().keyDown("Escape");
        world.stepFrames(1);
        input().keyUp("Escape");
        world.stepFrames(1);
    }

    /// The title page's tile, made anew for each launch: a picture and the controller.
    OtherGameController& makeTile() {
        // Only the object is replaced. The prefs are left alone, so the new tile can know its
        // position only from what the old one stored.
        if (tile_ != nullptr) {
            world.destroyImmediate(*tile_);
        }
        tile_ = &world.createObject("Tile");
        // Kept inactive while it is put together, so the controller already has its picture when
        // appear() first activates it.
        tile_->setActive(false);
        tile_->addComponent<engine::Image>();
        auto* controller = tile_->addComponent<OtherGameController>();
        controller->OtherGameImage = tile_->getComponent<engine::Image>();
        return *controller;
    }
    /// One appearance of the tile: the slot it shows, or -1 when it hid itself.
    int32_t appear(OtherGameController& controller) {
        // An appearance is the change from inactive to active, so a tile still showing has to be
        // switched off first. For a new tile, or one that hid itself, this line changes nothing.
        tile_->setActive(false);
        tile_->setActive(true);
        world.stepFrames(1);
        // The -1 is made here from the tile's active state. The controller's index alone would not
        // tell a hidden slot from a shown one.
        return tile_->activeSelf() ? controller.OtherGameIndex : -1;
    }

    engine::GameObject* tile_ = nullptr;
};

TEST_F(CrossPromotion, TheMenuAdvertShowsAfterItsDelayAndItsCloseButtonAfterAnotherTwoAndAHalfSeconds) {
    // Two delays show that the timing follows menuAdDelay. The second pass reuses the same page,
    // so the fade and the button's scale must also start over when it is reopened.
    for (const float delay : {1.0f, 2.0f}) {
        SCOPED_TRACE(delay);
        AdManager::instance->menuAdDelay = delay;
        MenuAdPage::instance->Open();
        world.stepSeconds(delay - 0.1f);
        EXPECT_FALSE(shownReward("MenuAd"));
        world.stepSeconds(0.2f);
        ASSERT_TRUE(shownReward("MenuAd"));
        auto& picture = *rewards("MenuAd/MenuAdImg").getComponent<engine::Image>();
        EXPECT_EQ(picture.sprite, "picture:9");
        EXPECT_LT(picture.color.a, 0.5f) << "fading in over a second";
        EXPECT_EQ(closeScale(), 0.0f);
        world.stepSeconds(2.3f);
        EXPECT_EQ(closeScale(), 0.0f);
        EXPECT_EQ(picture.color.a, 1.0f);
        world.stepSeconds(0.7f);
        EXPECT_EQ(closeScale(), 1.0f);
        ASSERT_TRUE(tap("MenuAd/CloseBtn"));
        EXPECT_FALSE(shownReward("MenuAd"));
        // Closing must not count as following the advert. Nothing clears the record between the
        // passes, so this covers both of them.
        EXPECT_TRUE(opened().empty());
    }
}

// Whatever the link, a tap closes the advert and lets the gift open; only the number of opened
// links differs. A javascript, file or empty link leaves the record empty.
TEST_F(CrossPromotion, FollowingTheMenuAdvertOpensItsSafeLinkClosesItAndThenTheDueGiftOpens) {
    struct Case {
        const char* link;
        bool opens;
    };
    const Case cases[] = {{"https://games.ridgeshot.example/ridge-patrol", true},
                          {"javascript:alert(1)", false},
                          {"file:///etc/passwd", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Cleared on each pass, so the size checked below counts this case's link alone.
        platform->urls().clearRecord();
        // Puts the last gift at 09:00 the day before, 25 hours before the fixed 10:00 start, which
        // makes one due. It is stored again for each case so that every pass begins with a gift
        // waiting.
        prefs->setString(DateController::kDailyKey, moment::encode(start() - hours(25)));
        AdManager::instance->MenuAdLinkTo = c.link;
        MenuAdPage::instance->Open();
        world.stepSeconds(1.1f);
        EXPECT_FALSE(open("DailyGift")) << "the gift waits for the advert";
        ASSERT_TRUE(tap("MenuAd/MenuAdImg"));
        EXPECT_EQ(opened().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened().front(), c.link);
        }
        EXPECT_FALSE(shownReward("MenuAd"));
        EXPECT_TRUE(open("DailyGift"));
        // The next pass expects the gift to be closed while its advert is up, so this one must not
        // stay open.
        DailyGiftPage::Instance->Close();
    }
}

TEST_F(CrossPromotion, TheBackKeyOpensTheExitPopUpAndClosesItAgain) {
    struct Case {
        const char* texture;
        const char* view;
        const char* other;
    };
    // The exit texture picks the view: empty gives the plain pop-up, a picture gives the one with
    // the advert.
    const Case cases[] = {{"", "PopUp_NoAd", "PopUp_WithAd"}, {"picture:5", "PopUp_WithAd", "PopUp_NoAd"}};
    // Lets the launch finish its own move to the menu, which comes about three seconds in and
    // would otherwise replace the scene loaded next.
    world.stepSeconds(3.5f);
    loadScene("AdsCheckPage");  // a scene without a way back of its own
    world.stepFrames(1);
    // Each pass opens, closes, opens, answers NO, opens and closes. It ends with the pop-up
    // closed, so the next case's first key press opens it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        AdManager::instance->ExitAdTexture = c.texture;
        backKey();
        EXPECT_TRUE(shownReward(std::string("ExitPopUp/") + c.view));
        EXPECT_FALSE(shownReward(std::string("ExitPopUp/") + c.other));
        backKey();
        EXPECT_FALSE(shownReward(std::string("ExitPopUp/") + c.view));
        // NO closes it too, and the next back key opens it again.
        backKey();
        ASSERT_TRUE(tap(std::string("ExitPopUp/") + c.view + "/PopUp/NoBtn"));
        EXPECT_FALSE(shownReward(std::string("ExitPopUp/") + c.view));
        backKey();
        EXPECT_TRUE(shownReward(std::string("ExitPopUp/") + c.view));
        backKey();
    }
    // Checked before YES is tapped, so that the request seen afterwards can only come from that
    // tap and not from the openings, closings or NO.
    EXPECT_FALSE(platform->device().quitRequested());
    // ExitAdTexture still holds the last case's picture, which is why YES is looked up in the view
    // with the advert.
    backKey();
    ASSERT_TRUE(tap("ExitPopUp/PopUp_WithAd/PopUp/YesBtn"));
    EXPECT_TRUE(platform->device().quitRequested());
}

// The key goes to an open exit pop-up first, then to a shown button marked backKey, and opens the
// exit pop-up only when neither is there. SetUp sets no exit texture, so the plain view is the one
// expected.
TEST_F(CrossPromotion, APagesOwnWayBackTakesTheBackKeyBeforeTheExitPopUp) {
    engine::GameObject& page = world.createObject("Page");
    page.addComponent<engine::RectTransform>();
    page.addComponent<engine::Canvas>()->navigation = true;
    engine::GameObject& back = world.createObject("Back");
    back.setParent(&page);
    back.addComponent<engine::RectTransform>()->sizeDelta = engine::Vec2(100.0f, 50.0f);
    back.addComponent<engine::Image>();
    auto* button = back.addComponent<engine::Button>();
    button->backKey = true;
    int pressed = 0;
    button->onClick.addListener([&pressed] { ++pressed; });
    world.stepFrames(1);
    backKey();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(shownReward("ExitPopUp/PopUp_NoAd"));
    // The button is a child of the page, so hiding the page takes away the only way back this test
    // offers.
    page.setActive(false);
    backKey();
    EXPECT_TRUE(shownReward("ExitPopUp/PopUp_NoAd")) << "with no way back shown, the key asks to quit";
    // The way back is on show again, yet the pop-up is already open, so this key press has to
    // close the pop-up.
    page.setActive(true);
    backKey();
    EXPECT_FALSE(shownReward("ExitPopUp/PopUp_NoAd")) << "an open exit pop-up always closes";
}

TEST_F(CrossPromotion, TheExitAdvertShowsItsPictureOnlyWithAdvertsOnAndOpensItsLinkWhenItHasOne) {
    auto& picture = *rewards("ExitPopUp/PopUp_WithAd/PopUp/ExitAdImg").getComponent<engine::Image>();
    AdManager::instance->ExitAdTexture = "picture:5";
    // The order matters: 1 comes last, which leaves adverts on and the picture set for the taps
    // that follow.
    for (const int32_t adsOn : {0, 2, 1}) {
        SCOPED_TRACE(adsOn);
        AdManager::instance->IsAdsOn = adsOn;
        ExitPopUp::instance->SetExitAdTexture();
        EXPECT_EQ(picture.sprite, adsOn == 1 ? "picture:5" : "");
    }
    backKey();
    ASSERT_TRUE(tap("ExitPopUp/PopUp_WithAd/PopUp/ExitAdImg"));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().front(), "https://games.ridgeshot.example/snowline-sniper");
    EXPECT_TRUE(shownReward("ExitPopUp/PopUp_WithAd")) << "the pop-up stays";
    // The tap must still land on the picture. With no link behind it the record simply stays at
    // one entry.
    AdManager::instance->ExitAdLinkTo.clear();
    ASSERT_TRUE(tap("ExitPopUp/PopUp_WithAd/PopUp/ExitAdImg"));
    EXPECT_EQ(opened().size(), 1u);
}

// The stored position runs 0, 1, 2 and wraps to 0. The next two appearances land on slots 1 and 2,
// both hidden but both counted, so the last one shows slot 0 again.
TEST_F(CrossPromotion, TheTileCyclesThroughItsSlotsAcrossAppearancesAndLaunches) {
    AdManager& ads = *AdManager::instance;
    // The three lists run in parallel, one entry per slot, matched by index.
    ads.MgImgLinkList = {"tiles/a.png", "tiles/b.png", "tiles/c.png"};
    ads.MgImgList = {"picture:1", "picture:2", "picture:3"};
    ads.MgLinkToList = {"https://a.example/", "https://b.example/", "https://c.example/"};
    OtherGameController* tile = &makeTile();
    EXPECT_EQ(appear(*tile), 0);
    EXPECT_EQ(tile->OtherGameImage->sprite, "picture:1");
    EXPECT_EQ(appear(*tile), 1);
    // The new controller has shown nothing yet, so getting slot 2 proves that the position came
    // from the prefs.
    tile = &makeTile();  // the next launch
    EXPECT_EQ(appear(*tile), 2);
    EXPECT_EQ(appear(*tile), 0);
    EXPECT_EQ(prefs->getInt(OtherGameController::kLastShownKey), 0);

    // A slot still without its picture, or without a link, hides the tile; the position still moves on.
    ads.MgImgList[1].clear();
    // Drops the link of slot 2 only. The cycle keeps its three positions, as the stored 2 below
    // confirms.
    ads.MgLinkToList.pop_back();
    EXPECT_EQ(appear(*tile), -1);
    EXPECT_EQ(appear(*tile), -1);
    EXPECT_EQ(prefs->getInt(OtherGameController::kLastShownKey), 2);
    EXPECT_EQ(appear(*tile), 0);
}

// The slot shown is the saved one plus one, or 0 when that leaves the range. With two slots, 0
// gives 1, while 1 wraps and 5 or -7 restart at 0. The largest int32_t has no successor in its
// type and must still give 0.
TEST_F(CrossPromotion, ADamagedSavedTilePositionStartsAgainAtTheFirstSlot) {
    AdManager& ads = *AdManager::instance;
    ads.MgImgLinkList = {"tiles/a.png", "tiles/b.png"};
    ads.MgImgList = {"picture:1", "picture:2"};
    ads.MgLinkToList = {"https://a.example/", "https://b.example/"};
    const std::pair<int32_t, int32_t> cases[] = {
        {-7, 0}, {-1, 0}, {0, 1}, {1, 0}, {5, 0}, {std::numeric_limits<int32_t>::max(), 0}};
    OtherGameController& tile = makeTile();
    for (const auto& [saved, shown] : cases) {
        SCOPED_TRACE(saved);
        // One tile serves all the cases, so the position has to be read from the prefs at each
        // appearance rather than remembered by the controller.
        prefs->setInt(OtherGameController::kLastShownKey, saved);
        EXPECT_EQ(appear(tile), shown);
    }
    // No picture links at all: the tile hides and the position stays.
    ads.MgImgLinkList.clear();
    prefs->setInt(OtherGameController::kLastShownKey, 0);
    EXPECT_EQ(appear(tile), -1);
    EXPECT_EQ(prefs->getInt(OtherGameController::kLastShownKey), 0);
}

// A click opens the current slot's link and switches the tile off; the next appear() switches it
// on again and moves to slot 1, whose javascript link is refused.
TEST_F(CrossPromotion, ATileClickOpensItsGameAndHidesTheTile) {
    AdManager& ads = *AdManager::instance;
    ads.MgImgLinkList = {"tiles/a.png", "tiles/b.png"};
    ads.MgImgList = {"picture:1", "picture:2"};
    ads.MgLinkToList = {"https://a.example/", "javascript:alert(1)"};
    OtherGameController& tile = makeTile();
    ASSERT_EQ(appear(tile), 0);
    tile.MGBtnClick();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().front(), "https://a.example/");
    EXPECT_FALSE(tile.gameObject().activeSelf());
    ASSERT_EQ(appear(tile), 1);
    tile.MGBtnClick();
    EXPECT_EQ(opened().size(), 1u) << "an unsafe link is not opened";
    // An index outside the slots (set from outside) does nothing.
    tile.OtherGameIndex = 7;
    tile.MGBtnClick();
    EXPECT_EQ(opened().size(), 1u);
}

}  // namespace
}  // namespace game::testing
