// The launch against the loopback config host over real HTTP: the documents applied in their place, the delay
// window cleared by a late document, Debug 0 silencing the log, the advert pictures and the more-games chain (an
// address downloaded once for two slots, a slot without a link left empty), and the network key in no log line.

#include <gtest/gtest.h>

#include "engine/platform/SimulatedAdNetwork.h"
#include "game/monetisation/AdController.h"
#include "tests/remote/RemoteFixture.h"

namespace game::remote {
namespace {

class RemoteHttp : public RemoteFixture {};

// The string covers three of the seven page slots, so only 1, 0, 1 come from the document. The
// other four must stay {0, 1, 1, 1}; a short list may neither clear nor shift them.
TEST_F(RemoteHttp, PagesOneZeroOneLeaveTheRestAsTheyWere) {
    CommonDoc doc;
    doc.adIn = R"(<AdIn pages="1_0_1" BannerAdPages="0" AdsOn="1" MenuAdOn="1"/>)";
    write("allcomman.xml", doc.text());
    launchAndSettle();
    ASSERT_TRUE(reader().commonApplied());
    EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 7>{1, 0, 1, 0, 1, 1, 1}));
    EXPECT_TRUE(ads().Interstitial_LvlSelection_Play);
    EXPECT_FALSE(ads().Interstitial_Menu_Play);
    EXPECT_FALSE(ads().Interstitial_Upgrade_Play);
    EXPECT_TRUE(ads().Interstitial_Lvl_Win);
    EXPECT_EQ(ads().RatingPopInLevels, (std::vector<int32_t>{5, 10, 15}));
    EXPECT_EQ(ads().AdDelay, 30);
}

TEST_F(RemoteHttp, ADocumentArrivingAfterAnInterstitialLetsTheNextShowAtOnce) {
    CommonDoc doc;
    doc.delay = R"(<Addelay Addelay="90"/>)";
    write("allcomman.xml", doc.text());
    // The host holds the document back so that an interstitial can load and be shown while
    // commonApplied() is still false. If the document came first, the test would not reach the
    // late arrival it is about.
    rules(R"({"/allcomman.xml": {"delay": 0.6}})");
    auto* scenes = world->system<engine::SceneManager>();
    ASSERT_TRUE(scenes->loadScene("Launch"));
    world->stepSeconds(0.8f);  // the network loads its first interstitial
    auto* network = platform->simulatedAds();
    network->setAutoComplete(true);
    ASSERT_TRUE(network->isInterstitialReady());
    ASSERT_FALSE(reader().commonApplied());
    ads().RunActions(AdManager::Actiontype::Lvl_Win);  // shown before the document is in
    EXPECT_EQ(network->showing(), engine::platform::AdShowing::Interstitial);
    settle();
    ASSERT_TRUE(reader().commonApplied());
    world->stepSeconds(1.0f);  // the next interstitial loads after the close
    // Asserting that an advert is ready first means that a failure of the next show points at the
    // delay window, not at a network with nothing loaded.
    ASSERT_TRUE(network->isInterstitialReady());
    ads().RunActions(AdManager::Actiontype::Lvl_Fail);
    EXPECT_EQ(network->showing(), engine::platform::AdShowing::Interstitial) << "the window was cleared";
}

TEST_F(RemoteHttp, DebugZeroSilencesEveryLineErrorsIncluded) {
    CommonDoc doc;
    doc.debug = R"(<Debug IsOn="0"/>)";
    write("allcomman.xml", doc.text());
    launchAndSettle();
    ASSERT_EQ(ads().IsDebugOn, 0);
    // Lines written during the launch, before the document set IsDebugOn to 0, are dropped here,
    // so the capture holds only what the two RunActions overloads write.
    engine::Log::clearCaptured();
    ads().RunActions(AdManager::PageType::LCPage, 5, 0);
    ads().RunActions(AdManager::Actiontype::Lvl_Win);
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(RemoteHttp, TheAdvertPicturesArriveAndTheMoreGamesChainDownloadsAnAddressOnce) {
    CommonDoc doc;
    // Slots 1 and 2 share a picture address but link to different pages. Slot 3 has a picture and
    // no mgLinkto3, which is what must keep it empty.
    doc.moreGames = R"(<moregames IsMgOn="1" mgImgLink1="tiles/a_64x64.png" mgImgLink2="tiles/a_64x64.png" )"
                    R"(mgImgLink3="tiles/c_64x64.png" mgLinkto1="pages/a.html" mgLinkto2="pages/b.html"/>)";
    write("allcomman.xml", doc.text());
    write("PromotionXmls/Action.xml",
          R"(<games><org.ridgeshot.game mimg="adverts/menu_320x180.png" linkto="pages/a.html" )"
          R"(Eimg="adverts/exit_160x90.png" Elinkto="pages/b.html"/></games>)");
    launchAndSettle();
    ASSERT_TRUE(reader().menuAdApplied());
    EXPECT_FALSE(ads().MenuAdTexture.empty());
    EXPECT_FALSE(ads().ExitAdTexture.empty());
    // The size tells the two adverts apart: 320 x 180 is the menu picture, while the exit picture
    // is named as 160 x 90, so swapped slots would fail here.
    const auto picture = platform->pictures().find(ads().MenuAdTexture);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 320);
    EXPECT_EQ(picture->height, 180);
    ASSERT_EQ(ads().MgImgList.size(), 3u);
    EXPECT_FALSE(ads().MgImgList[0].empty());
    EXPECT_EQ(ads().MgImgList[1], ads().MgImgList[0]) << "the same address, the same picture";
    EXPECT_TRUE(ads().MgImgList[2].empty()) << "a slot beyond the links stays empty";
    // Equal textures alone would not rule out a second download, so the host's own count is
    // checked. The zero for the third tile shows that it is not even requested.
    EXPECT_EQ(host->requestCount("/tiles/a_64x64.png"), 1);
    EXPECT_EQ(host->requestCount("/tiles/c_64x64.png"), 0);
}

TEST_F(RemoteHttp, AFailedPictureLeavesItsTextureEmptyAndSaysSo) {
    write("allcomman.xml", CommonDoc{}.text());
    // The two slots fail for different reasons, one picture being missing and the other 30000
    // pixels a side, and each failure must log its own line.
    write("PromotionXmls/Action.xml",
          R"(<games><common mimg="adverts/missing.jpg" linkto="pages/a.html" Eimg="adverts/huge_30000x30000.png" )"
          R"(Elinkto="pages/b.html"/></games>)");
    launchAndSettle();
    EXPECT_TRUE(ads().MenuAdTexture.empty());
    EXPECT_TRUE(ads().ExitAdTexture.empty());
    EXPECT_TRUE(engine::Log::contains("menuAd not loaded="));
    EXPECT_TRUE(engine::Log::contains("LoadExitAd not loaded="));
}

TEST_F(RemoteHttp, TheNetworkKeyIsInNoLogLine) {
    write("allcomman.xml", CommonDoc{}.text());
    launchAndSettle();
    const std::string key = AdController::Instance->NetworkAppKey;
    // An empty key would be found at position 0 of any line and fail the search below for the
    // wrong reason, so the test stops here instead.
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(platform->ads().initialised());
    world->stepSeconds(4.0f);  // the menu, its launch advert decision, the first interstitial
    // The loop passes trivially when nothing was captured; this flag turns an empty log into a
    // failure.
    bool any = false;
    for (const std::string& line : engine::Log::captured()) {
        any = true;
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
    EXPECT_TRUE(any) << "the log was on";
}

}  // namespace
}  // namespace game::remote
