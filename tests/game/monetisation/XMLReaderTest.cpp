// The remote documents applied to the advert manager: every value in its place, the reading order with partial
// application (what came before a fault stays, what follows keeps its default), lists of 32-bit items, each
// document once per launch, documents that apply nothing, and network text that reaches the log only made safe.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/WebRequestsDouble.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/XMLReader.h"
#include "tests/game/monetisation/AdvertsFixture.h"

namespace game::testing {
namespace {

using Levels = std::vector<int32_t>;

// A common document: each element can be replaced by the test.
struct Common {
    // Lists are written with underscores between the items, so "5_10_15" is read as 5, 10 and 15.
    // GiftCoins is the base from which the gift amounts are made.
    std::string popUps = R"(<PopUpLvls RateInLvls="5_10_15" ShareInLvls="7" GiftInLvls="4_9" GiftCoins="500"/>)";
    std::string watch = R"(<WatchToUnlockPop LCCount="6_11" LFCount="7"/>)";
    std::string delay = R"(<Addelay Addelay="30"/>)";
    // The seven entries of "pages" belong to the seven interstitial switches, in the order
    // switchesAre() lists them. BannerAdPages has three entries on purpose, one fewer than the
    // banner switches checked below.
    std::string adIn = R"(<AdIn pages="1_1_1_1_0_0_0" BannerAdPages="1_0_1" AdsOn="1" MenuAdOn="1"/>)";
    std::string debug = R"(<Debug IsOn="1"/>)";
    std::string moreGames;
    std::string root = "GameData";

    // Clearing a member leaves its element out of the document, and swapping two members swaps
    // their places, which is how the cases below make missing and reordered elements.
    std::string text() const {
        return "<" + root + ">" + popUps + watch + delay + adIn + debug + moreGames + "</" + root + ">";
    }
};

class RemoteDocuments : public AdvertsFixture {
protected:
    void SetUp() override {
        AdvertsFixture::SetUp();
        auto web = std::make_unique<engine::platform::WebRequestsDouble>(platform->queue(), platform->pictures());
        // The platform takes over the object in setWeb(), so the plain pointer has to be taken
        // before the move.
        this->web = web.get();
        platform->setWeb(std::move(web));
        platform->reachability().setMode(engine::platform::NetworkMode::Offline);  // the launch fetches nothing
        makeAdverts();
    }
    // Tests also call this between cases. Each call brings a new manager with its default values
    // and a new reader that has applied no document yet, so both pointers must be read again
    // afterwards.
    void makeAdverts() override {
        AdvertsFixture::makeAdverts();
        if (web == nullptr) {
            return;  // the first, before the stand-in requests are in
        }
        reader = manager->gameObject().addComponent<XMLReader>();
        world.stepFrames(1);
    }
    void TearDown() override {
        // A document with debugging off silences the log for the whole process, so it is switched
        // on again here for the tests that follow.
        engine::Log::setEnabled(true);
        AdvertsFixture::TearDown();
    }
    bool switchesAre(const std::array<bool, 7>& wanted) const {
        const std::array<bool, 7> now{manager->Interstitial_Launch_Ad, manager->Interstitial_Menu_Play,
                                      manager->Interstitial_LvlSelection_Play, manager->Interstitial_Upgrade_Play,
                                      manager->Interstitial_Lvl_Win, manager->Interstitial_Lvl_Fail,
                                      manager->Interstitial_Pause_Home};
        return now == wanted;
    }

    engine::platform::WebRequestsDouble* web = nullptr;
    XMLReader* reader = nullptr;
};

TEST_F(RemoteDocuments, AWholeDocumentSetsEveryValue) {
    ASSERT_TRUE(reader->ApplyAllCommonXml(Common{}.text()));
    EXPECT_EQ(manager->RatingPopInLevels, (Levels{5, 10, 15}));
    EXPECT_EQ(manager->SharingPopInLevels, (Levels{7}));
    EXPECT_EQ(manager->GiftPopInLevels, (Levels{4, 9}));
    // The amounts vary, so the test checks their range: with a base of 500 each lies between 500 +
    // 100 and 500 + 900, in steps of 100.
    ASSERT_EQ(manager->GiftBoxCoinsList.size(), 20u);
    for (const int32_t amount : manager->GiftBoxCoinsList) {
        EXPECT_TRUE(amount >= 600 && amount <= 1400 && amount % 100 == 0) << amount;
    }
    EXPECT_EQ(manager->WatchToUnlockPopList_LC, (Levels{6, 11}));
    EXPECT_EQ(manager->WatchToUnlockPopList_LF, (Levels{7}));
    EXPECT_EQ(manager->AdDelay, 30);
    // The last showing is set to minus the new delay, so that at time 0 a whole delay of 30
    // already counts as passed.
    EXPECT_EQ(manager->LastAdShownTime, -30.0f);
    EXPECT_TRUE(switchesAre({true, true, true, true, false, false, false}));
    EXPECT_TRUE(manager->BannerAd_Menu);
    EXPECT_FALSE(manager->BannerAd_LvlSelection);
    EXPECT_TRUE(manager->BannerAd_Upgrade);
    EXPECT_FALSE(manager->BannerAd_Store) << "entries past the items keep their values";
    EXPECT_EQ(manager->IsAdsOn, 1);
    EXPECT_EQ(manager->IsMenuAdOn, 1);
    EXPECT_EQ(manager->IsDebugOn, 1);
    EXPECT_EQ(manager->AdIndexAtRAdsList, 0);
    EXPECT_EQ(manager->AdIndexAtVideoRAdsList, 0);
    EXPECT_EQ(manager->AdIndexAtRBannerAdsList, -1);
    EXPECT_TRUE(engine::Log::contains("GiftCoins=500"));
    EXPECT_TRUE(engine::Log::contains("befireset BannerAdsInpages=1_0_1"));
}

// Values are read in a fixed order: the pop-up levels, the unlock levels, the delay, the pages and
// last the debug switch. Each row puts a fault at one point; the values before it must be the
// document's, and those after it the defaults.
TEST_F(RemoteDocuments, AFaultStopsTheReadingWhereItIs) {
    struct Case {
        const char* name;
        void (*change)(Common&);
        Levels rate;
        Levels share;
        int32_t delay;     // 90: not reached
        bool launchAd;     // pages reached and applied
        int32_t debug;     // 0: not reached
    };
    // Items are stored as they are read, so "3_x_7" leaves the 3 and never gets to ShareInLvls.
    // 2147483648 is one more than 32 bits hold, so not even the first item is kept. An absent
    // WatchToUnlockPop is allowed, as the last row shows, but one without its LFCount stops the
    // reading.
    const Case cases[] = {
        {"no PopUpLvls", [](Common& c) { c.popUps.clear(); }, {}, {}, 90, false, 0},
        {"3_x_7", [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="3_x_7" ShareInLvls="7"/>)"; }, {3}, {}, 90,
         false, 0},
        {"3__7", [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="3__7" ShareInLvls="7"/>)"; }, {3}, {}, 90,
         false, 0},
        {"2147483648", [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="2147483648" ShareInLvls="7"/>)"; }, {},
         {}, 90, false, 0},
        {"an empty list", [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="" ShareInLvls="7"/>)"; }, {}, {}, 90,
         false, 0},
        {"signed items within 32 bits",
         [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="-2147483648_+12" ShareInLvls="2147483647"/>)"; },
         {INT32_MIN, 12}, {2147483647}, 30, true, 1},
        {"no ShareInLvls", [](Common& c) { c.popUps = R"(<PopUpLvls RateInLvls="4"/>)"; }, {4}, {}, 90, false, 0},
        {"WatchToUnlockPop without LFCount", [](Common& c) { c.watch = R"(<WatchToUnlockPop LCCount="6"/>)"; },
         {5, 10, 15}, {7}, 90, false, 0},
        {"no Addelay", [](Common& c) { c.delay.clear(); }, {5, 10, 15}, {7}, 90, false, 0},
        {"Addelay 1e3", [](Common& c) { c.delay = R"(<Addelay Addelay="1e3"/>)"; }, {5, 10, 15}, {7}, 90, false, 0},
        {"8 page items",
         [](Common& c) { c.adIn = R"(<AdIn pages="1_1_1_1_1_1_1_1" BannerAdPages="1" AdsOn="1" MenuAdOn="1"/>)"; },
         {5, 10, 15}, {7}, 30, false, 0},
        {"no Debug", [](Common& c) { c.debug.clear(); }, {5, 10, 15}, {7}, 30, true, 0},
        {"duplicate elements: the first counts",
         [](Common& c) { c.delay = R"(<Addelay Addelay="30"/><Addelay Addelay="5"/>)"; }, {5, 10, 15}, {7}, 30,
         true, 1},
        {"other elements and order do not matter",
         [](Common& c) { std::swap(c.popUps, c.debug), c.watch = "<Extra a=\"1\"/>"; }, {5, 10, 15}, {7}, 30, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeAdverts();
        Common doc;
        c.change(doc);
        // Captured lines are cleared for each row, otherwise the message from an earlier faulty
        // row would satisfy the check at the end of this one.
        engine::Log::clearCaptured();
        // The result is true even for a document with a fault: it says that the document was
        // accepted, not that every value was applied.
        ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
        EXPECT_EQ(manager->RatingPopInLevels, c.rate);
        EXPECT_EQ(manager->SharingPopInLevels, c.share);
        EXPECT_EQ(manager->AdDelay, c.delay);
        EXPECT_EQ(manager->Interstitial_Launch_Ad, c.launchAd);
        EXPECT_EQ(manager->IsDebugOn, c.debug);
        // Debug is the last value read, so a 1 there means that the reading reached the end and no
        // message about defaults is expected.
        const bool whole = c.debug == 1;
        EXPECT_EQ(engine::Log::contains("the rest keeps its defaults"), !whole);
    }
}

TEST_F(RemoteDocuments, PagesWriteTheirEntriesAndOnlyExactlyOneSwitchesOn) {
    struct Case {
        const char* pages;
        std::array<bool, 7> switches;
    };
    // By default the first four switches are off and the last three on. "1_0_1" writes only the
    // first three entries, and "2" switches its entry off because only a 1 means on.
    const Case cases[] = {
        {"1_0_1", {true, false, true, false, true, true, true}},  // entries 3 to 6 as they were
        {"2", {false, false, false, false, true, true, true}},
        {"1_1_1_1_1_1_0", {true, true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        makeAdverts();
        Common doc;
        doc.adIn = std::string("<AdIn pages=\"") + c.pages + R"(" BannerAdPages="0" AdsOn="1" MenuAdOn="1"/>)";
        ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
        EXPECT_TRUE(switchesAre(c.switches));
    }
    // Too many items: the seven are written, but the switches are not refreshed.
    makeAdverts();
    Common doc;
    // Entries go into AdInPages first, and the switches are set from it only after the whole list
    // is read. The eighth item stops the reading between these two steps, so the array has the new
    // values and the switches still have their defaults.
    doc.adIn = R"(<AdIn pages="1_1_1_1_0_0_0_1" BannerAdPages="0" AdsOn="1" MenuAdOn="1"/>)";
    ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
    EXPECT_EQ(manager->AdInPages, (std::array<int32_t, 7>{1, 1, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(switchesAre({false, false, false, false, true, true, true}));
}

TEST_F(RemoteDocuments, GiftAmountsNeedAGoodBaseAndStayWithinACoinCount) {
    struct Case {
        const char* coins;
        size_t amounts;
        int32_t least;
        int32_t most;
        int32_t delay;  // the reading went on past the gifts
    };
    // With a base of 2147483600, adding even 100 would pass the largest int32_t, 2147483647, so
    // every amount is held at that limit. A negative base gives no amounts but the reading goes on
    // to the delay of 30, while text that is no number stops it and leaves the delay at 90.
    const Case cases[] = {
        {"500", 20, 600, 1400, 30},
        {"2147483600", 20, INT32_MAX, INT32_MAX, 30},
        {"-5", 0, 0, 0, 30},
        {"lots", 0, 0, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        makeAdverts();
        Common doc;
        doc.popUps = std::string(R"(<PopUpLvls RateInLvls="5" ShareInLvls="7" GiftInLvls="4_9" GiftCoins=")") +
                     c.coins + "\"/>";
        ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
        EXPECT_EQ(manager->GiftPopInLevels, (Levels{4, 9})) << "the levels come before the amounts";
        ASSERT_EQ(manager->GiftBoxCoinsList.size(), c.amounts);
        // For an empty list minmax_element returns the end iterator, which must not be
        // dereferenced.
        if (c.amounts > 0) {
            const auto [least, most] =
                std::minmax_element(manager->GiftBoxCoinsList.begin(), manager->GiftBoxCoinsList.end());
            EXPECT_GE(*least, c.least);
            EXPECT_LE(*most, c.most);
        }
        EXPECT_EQ(manager->AdDelay, c.delay);
    }
    // Without "GiftInLvls" there is no gift box at all.
    makeAdverts();
    Common doc;
    doc.popUps = R"(<PopUpLvls RateInLvls="5" ShareInLvls="7" GiftCoins="500"/>)";
    ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
    EXPECT_TRUE(manager->GiftPopInLevels.empty());
    EXPECT_TRUE(manager->GiftBoxCoinsList.empty());
}

TEST_F(RemoteDocuments, DocumentsThatApplyNothing) {
    // The length is given because the text contains zero bytes, at the first of which a string
    // built from a plain literal would end. It is 2 bytes of byte order mark and 11 characters of
    // 2 bytes each, 24 in all.
    const std::string utf16("\xFF\xFE<\0G\0a\0m\0e\0D\0a\0t\0a\0/\0>\0", 24);
    struct Case {
        const char* name;
        std::string text;
    };
    // Unlike a bad value, a document that is malformed or has the wrong root applies nothing at
    // all. The unclosed one has a good Addelay before its fault, and the delay must still stay at
    // 90. The UTF-16 text has the right root and is refused for its encoding alone.
    const Case cases[] = {
        {"an empty body", ""},
        {"an HTML page", "<!doctype html><html><body><h1>Hello</h1></body></html>"},
        {"the wrong root", "<Config><Addelay Addelay=\"5\"/></Config>"},
        {"not closed", "<GameData><Addelay Addelay=\"5\"/>"},
        {"a DOCTYPE with entities",
         "<!DOCTYPE GameData [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<GameData><Addelay Addelay=\"5\"/><Debug IsOn=\"&b;\"/></GameData>"},
        {"a UTF-16 body", utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeAdverts();
        engine::Log::clearCaptured();
        EXPECT_FALSE(reader->ApplyAllCommonXml(c.text));
        EXPECT_EQ(manager->AdDelay, 90);
        // A refused document does not count as the launch's common document.
        EXPECT_FALSE(reader->commonApplied());
        EXPECT_TRUE(engine::Log::contains("exception ex=") || engine::Log::contains("nothing applied"));
    }
}

TEST_F(RemoteDocuments, EachDocumentIsAppliedOncePerLaunch) {
    ASSERT_TRUE(reader->ApplyAllCommonXml(Common{}.text()));
    Common again;
    again.delay = R"(<Addelay Addelay="5"/>)";
    EXPECT_FALSE(reader->ApplyAllCommonXml(again.text()));
    EXPECT_EQ(manager->AdDelay, 30);
    // Levels are appended to the list, so a second application would leave four entries instead of
    // 4 and 9.
    EXPECT_EQ(manager->GiftPopInLevels.size(), 2u) << "gift levels are appended once";

    const std::string promotion = R"(<games><common mimg="a.png" linkto="https://example.org/a"/></games>)";
    // The promotion document is counted separately: it is accepted although the common one has
    // already been applied, and then refused the second time.
    ASSERT_TRUE(reader->ApplyMenuAdXml(promotion));
    EXPECT_FALSE(reader->ApplyMenuAdXml(R"(<games><common mimg="b.png" linkto="https://example.org/b"/></games>)"));
    EXPECT_EQ(manager->MenuAdImgLink, "a.png");
}

TEST_F(RemoteDocuments, DebugOffSilencesTheWholeLogErrorsIncluded) {
    Common doc;
    doc.debug = R"(<Debug IsOn="0"/>)";
    ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
    // Lines are written while the document is being read, before its Debug element takes effect.
    // They are cleared here so that only what comes after the switch is checked.
    engine::Log::clearCaptured();
    manager->RunActions(AdManager::Actiontype::Lvl_Win);
    LogSystem::LogError("an error line");
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(RemoteDocuments, NetworkTextReachesTheLogEscapedAndCut) {
    Common doc;
    // The line breaks are given as character references because an XML parser turns raw ones in an
    // attribute into spaces. References reach the program as real line breaks, which could start a
    // false line in the log.
    doc.adIn = "<AdIn pages=\"0\" BannerAdPages=\"0&#10;[E] forged line&#13;" + std::string(400, 'x') +
               R"(" AdsOn="1" MenuAdOn="1"/>)";
    engine::Log::clearCaptured();
    ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
    // Without this flag the loop would also pass if the value had never been logged.
    bool seen = false;
    for (const std::string& line : engine::Log::captured()) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_NE(line.rfind("[E] forged line", 0), 0u);
        // The doubled backslash matches a backslash followed by the letter n, the escaped form of
        // the line break.
        if (line.find("befireset BannerAdsInpages=0\\n[E] forged line") != std::string::npos) {
            seen = true;
            // The value alone has more than 400 characters, so a shorter line proves that it was
            // cut.
            EXPECT_LT(line.size(), 400u) << "cut";
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(RemoteDocuments, ThePromotionDocumentTakesThisGamesChildElseCommon) {
    struct Case {
        const char* name;
        std::string text;
        const char* menuImg;
        const char* exitLink;
        bool applied;
    };
    // This game's child wins even though "common" stands before it. With neither present the right
    // root is enough for the document to count as applied, and the values stay empty. An Eimg
    // without its Elinkto leaves the exit link empty but keeps the menu picture.
    const Case cases[] = {
        {"this game's child",
         R"(<games><common mimg="c.png" linkto="l"/><org.ridgeshot.game mimg="own.png" linkto="o" Eimg="e.png" )"
         R"(Elinkto="https://example.org/exit"/></games>)",
         "own.png", "https://example.org/exit", true},
        {"common", R"(<games><com.other.game mimg="x.png" linkto="x"/><common mimg="c.png" linkto="l"/></games>)",
         "c.png", "", true},
        {"neither", R"(<games><com.other.game mimg="x.png" linkto="x"/></games>)", "", "", true},
        {"Eimg without Elinkto", R"(<games><common mimg="c.png" linkto="l" Eimg="e.png"/></games>)", "c.png", "",
         true},
        {"the wrong root", R"(<GameData><common mimg="c.png" linkto="l"/></GameData>)", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeAdverts();
        EXPECT_EQ(reader->ApplyMenuAdXml(c.text), c.applied);
        EXPECT_EQ(manager->MenuAdImgLink, c.menuImg);
        EXPECT_EQ(manager->ExitAdLinkTo, c.exitLink);
    }
}

TEST_F(RemoteDocuments, TheMenuAdvertOrAllAdvertsOffOpenTheMenuAtOnce) {
    Common doc;
    // AdsOn stays 1, so the menu advert's switch alone has to lead to the menu.
    doc.adIn = R"(<AdIn pages="0" BannerAdPages="0" AdsOn="1" MenuAdOn="0"/>)";
    engine::Log::clearCaptured();
    ASSERT_TRUE(reader->ApplyAllCommonXml(doc.text()));
    // The outcome is seen only through the log, so these texts must match the logged wording
    // letter for letter.
    EXPECT_TRUE(engine::Log::contains("xml load handler call menuscene medu ad disabled case"));
    EXPECT_TRUE(engine::Log::contains("openmenuscene"));
}

}  // namespace
}  // namespace game::testing
