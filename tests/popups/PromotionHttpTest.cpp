// The cross-promotion and the gift box against the loopback config host over real HTTP: the pictures the
// documents name reach the menu advert, the exit pop-up (whichever document arrives first) and the more-games
// tile (a slot whose picture failed hides it), and the gift amounts the document sets reach the gift box.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/CoinsAddedPopUp.h"
#include "game/monetisation/ExitPopUp.h"
#include "game/monetisation/GiftBoxPopUp.h"
#include "game/monetisation/MenuAdPage.h"
#include "game/monetisation/OtherGameController.h"
#include "tests/remote/RemoteFixture.h"

namespace game::remote {
namespace {

// The element carries the application identifier as its name. Both picture addresses are relative,
// so they are fetched from the loopback host, while the links are absolute and stay as they are.
constexpr const char* kPromotion =
    R"(<games><org.ridgeshot.game mimg="adverts/menu_320x180.png" linkto="https://games.ridgeshot.example/a" )"
    R"(Eimg="adverts/exit_160x90.png" Elinkto="https://games.ridgeshot.example/b"/></games>)";

class PromotionHttp : public RemoteFixture {
protected:
    engine::GameObject& popUp(const std::string& path) {
        engine::GameObject* o = world->findPath("AdManager/RewardPopUps/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    const engine::Image& image(const std::string& path) { return *popUp(path).getComponent<engine::Image>(); }
};

TEST_F(PromotionHttp, TheExitAdvertsPictureIsSetWhicheverDocumentArrivesFirst) {
    struct Case {
        const char* name;
        const char* rules;
        const char* adsOn;
        bool picture;
    };
    // The half-second delay lets the promotion document overtake the common one, so the picture
    // has to be set from either order of arrival. With AdsOn at 0 the picture must not be set at
    // all.
    const Case cases[] = {
        {"together", "{}", "1", true},
        {"the common document late", R"({"/allcomman.xml": {"delay": 0.5}})", "1", true},
        {"adverts off", "{}", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        CommonDoc doc;
        doc.adIn = std::string(R"(<AdIn pages="0" BannerAdPages="0" AdsOn=")") + c.adsOn + R"(" MenuAdOn="1"/>)";
        write("allcomman.xml", doc.text());
        write("PromotionXmls/Action.xml", kPromotion);
        rules(c.rules);
        launchAndSettle();
        settle();
        // This holds for the case with adverts off as well, so the empty sprite expected there
        // means that a known picture was held back, not that none was named.
        ASSERT_FALSE(ads().ExitAdTexture.empty());
        EXPECT_EQ(image("ExitPopUp/PopUp_WithAd/PopUp/ExitAdImg").sprite, c.picture ? ads().ExitAdTexture : "");
        ASSERT_TRUE(ExitPopUp::instance);
        // In a scene with no way back of its own (the menu's level page would take the key).
        ASSERT_TRUE(world->system<engine::SceneManager>()->loadScene("AdsCheckPage"));
        // The new scene gets a frame of its own before the key goes down, and the pop-up gets two
        // more to open.
        world->stepFrames(1);
        world->system<engine::Input>()->keyDown("Escape");
        world->stepFrames(2);
        EXPECT_TRUE(popUp("ExitPopUp/PopUp_WithAd").activeInHierarchy()) << "the advert's view, picture or not";
    }
}

TEST_F(PromotionHttp, TheMenuAdvertShowsTheDownloadedPictureOnlyOnceItIsThere) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        restart();
        write("allcomman.xml", CommonDoc{}.text());
        write("PromotionXmls/Action.xml", kPromotion);
        // Only the picture fails, while both documents still arrive. The advert must therefore
        // stay hidden because of the missing download, not because nothing was configured.
        if (missing) {
            rules(R"({"/adverts/menu_320x180.png": {"status": 404}})");
        }
        launchAndSettle();
        ads().RunActions(AdManager::PageType::Menu, 1, 0);
        // The page action takes effect over world time, so the check waits before it looks.
        world->stepSeconds(1.2f);
        EXPECT_EQ(popUp("MenuAd").activeInHierarchy(), !missing);
        if (!missing) {
            EXPECT_EQ(image("MenuAd/MenuAdImg").sprite, ads().MenuAdTexture);
            // A sprite name alone would prove little: the name must also lead to a picture that
            // was really stored.
            EXPECT_TRUE(platform->pictures().find(ads().MenuAdTexture).has_value());
        }
    }
}

TEST_F(PromotionHttp, TheTileSkipsASlotWhosePictureFailed) {
    CommonDoc doc;
    doc.moreGames = R"(<moregames IsMgOn="1" mgImgLink1="tiles/a_64x64.png" mgImgLink2="tiles/b_64x64.png" )"
                    R"(mgImgLink3="tiles/c_64x64.png" mgLinkto1="https://a.example/" mgLinkto2="https://b.example/" )"
                    R"(mgLinkto3="https://c.example/"/>)";
    write("allcomman.xml", doc.text());
    // Links count from 1 and OtherGameIndex from 0, so the broken second tile is index 1 below.
    rules(R"({"/tiles/b_64x64.png": {"garbage": true}})");
    launchAndSettle();
    settle();
    engine::GameObject& tile = world->createObject("Tile");
    // Kept inactive while it is put together, so that the controller has its image before the tile
    // is first switched on.
    tile.setActive(false);
    auto* picture = tile.addComponent<engine::Image>();
    auto* controller = tile.addComponent<OtherGameController>();
    controller->OtherGameImage = picture;
    std::vector<int32_t> shown;
    // Switching the tile off and on is one showing, and each showing moves on by one slot. A tile
    // that switched itself off again is noted as -1.
    for (int i = 0; i < 4; ++i) {
        tile.setActive(false);
        tile.setActive(true);
        world->stepFrames(1);
        shown.push_back(tile.activeSelf() ? controller->OtherGameIndex : -1);
    }
    // Index 0 shows, index 1 failed and hides the tile, index 2 shows, and the fourth showing
    // wraps round to 0. A failed slot uses up its turn instead of passing it to the next.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, -1, 2, 0}));
    EXPECT_TRUE(platform->pictures().find(picture->sprite).has_value());
}

TEST_F(PromotionHttp, TheDocumentsGiftAmountsReachTheGiftBoxAfterItsLevel) {
    struct Case {
        const char* popUps;
        bool opens;
    };
    // Level 2, run below, is the first number in GiftInLvls, while the rate and share levels lie
    // far from it. The second row differs only in an amount that is not a number, and that alone
    // keeps the gift box shut.
    const Case cases[] = {
        {R"(<PopUpLvls RateInLvls="50" ShareInLvls="51" GiftInLvls="2_9" GiftCoins="500"/>)", true},
        {R"(<PopUpLvls RateInLvls="50" ShareInLvls="51" GiftInLvls="2_9" GiftCoins="5x0"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popUps);
        restart();
        CommonDoc doc;
        doc.popUps = c.popUps;
        write("allcomman.xml", doc.text());
        launchAndSettle();
        ads().RunActions(AdManager::PageType::LCPage, 2, 0);
        ASSERT_EQ(popUp("GiftBox").activeInHierarchy(), c.opens);
        if (!c.opens) {
            continue;
        }
        world->stepSeconds(1.0f);  // the network has a video ready
        auto* network = platform->simulatedAds();
        // With automatic completion off the video runs until finish() is called, so the test
        // decides when the reward is due.
        network->setAutoComplete(false);
        GiftBoxPopUp::instance->ContinueBtnClick();
        world->stepFrames(1);
        ASSERT_TRUE(network->finish());
        world->stepFrames(2);
        ASSERT_TRUE(popUp("CoinsAdded").activeInHierarchy());
        // The offer is not the plain 500 of the document: any of the nine round hundreds from 600
        // to 1400 is accepted, so the check holds whichever one comes up.
        const int32_t offer = CoinsAddedPopUp::instance->coinsOnOffer();
        EXPECT_GE(offer, 600);
        EXPECT_LE(offer, 1400);
        EXPECT_EQ(offer % 100, 0);
    }
}

}  // namespace
}  // namespace game::remote
