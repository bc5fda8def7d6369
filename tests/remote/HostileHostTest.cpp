// A hostile file host: every answer that is not a good document applies nothing (or, for a bad item, what came
// before it), ends within the request limits, crashes nothing, and leaves the launch to open the menu on the
// built-in defaults.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/WebText.h"
#include "tests/remote/RemoteFixture.h"

namespace game::remote {
namespace {

// Serves a variation of the common document, launches, and compares what the reader and the ad
// manager hold afterwards. serve has to come before launchAndSettle, and expectDefaults after it.
class HostileHost : public RemoteFixture {
protected:
    // The common document served as `body` under `rule` (JSON of the host's rules for "/allcomman.xml").
    void serve(const std::string& body, const std::string& rule = "{}") {
        write("allcomman.xml", body);
        rules(R"({"/allcomman.xml": )" + rule + "}");
    }
    // CommonDoc carries a delay of 30 and three rating levels, so 90 and an empty list show that
    // nothing was taken from it. Its page list equals the built-in one, so the flag, the delay and
    // the levels are what tell the two apart.
    void expectDefaults() {
        EXPECT_FALSE(reader().commonApplied());
        EXPECT_EQ(ads().AdDelay, 90);
        EXPECT_TRUE(ads().RatingPopInLevels.empty());
        EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 7>{0, 0, 0, 0, 1, 1, 1}));
    }
};

TEST_F(HostileHost, AnswersThatAreNotADocumentApplyNothing) {
    const std::string good = CommonDoc{}.text();
    struct Case {
        const char* name;
        std::string body;
        std::string rule;
    };
    // The UTF-16 body needs its explicit length, because a string built from the literal alone
    // would end at the first zero byte: 2 bytes of byte order mark plus 11 characters of 2 bytes
    // make 24.
    const Case cases[] = {
        {"an empty body", "", "{}"},
        {"an HTML page with status 200", "<!doctype html><html><body><p>Welcome</p></body></html>", "{}"},
        {"404 with an XML body", good, R"({"status": 404})"},
        {"500 with an XML body", good, R"({"status": 500})"},
        {"a DOCTYPE with entities",
         "<!DOCTYPE GameData [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>" + good,
         "{}"},
        {"a UTF-16 body", std::string("\xFF\xFE<\0G\0a\0m\0e\0D\0a\0t\0a\0/\0>\0", 24), "{}"},
        {"a 100 MB body", good, R"({"oversize": 100000000})"},
        {"a gzip bomb", good, R"({"oversize": 100000000, "gzip": true})"},
        {"a close mid-body", good, R"({"close": true})"},
        {"a redirect loop", good, R"({"redirect": "/allcomman.xml"})"},
        {"a redirect to file:", good, R"({"redirect": "file:///etc/passwd"})"},
        {"garbage", good, R"({"garbage": true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes the folder and replaces the host, so it has to run before serve, whose document
        // and rules would otherwise be lost.
        restart();
        serve(c.body, c.rule);
        launchAndSettle();
        expectDefaults();
    }
}

TEST_F(HostileHost, ASlowDripIsCutOff) {
    // The document itself is good, so finding the defaults means its transfer did not complete.
    // quickLimits allows a request 2.5 seconds in total, well inside the 15 that settle waits.
    serve(CommonDoc{}.text(), R"({"drip": 50})");
    launchAndSettle();
    expectDefaults();
}

TEST_F(HostileHost, AHostThatNeverAnswersTimesOutAndTheMenuStillOpens) {
    serve(CommonDoc{}.text(), R"({"hang": true})");
    launchAndSettle();
    expectDefaults();
    EXPECT_EQ(world->system<engine::SceneManager>()->activeSceneName(), "Menu");
}

TEST_F(HostileHost, BadItemsKeepWhatCameBefore) {
    struct Case {
        const char* rate;
        std::vector<int32_t> applied;
    };
    // Items count from the left until one fails: 3_x_7 gives 3 and stops at x, 3__7 stops at the
    // empty item, and 2147483648 is one above the int32_t maximum, so nothing is kept.
    const Case cases[] = {{"3_x_7", {3}}, {"3__7", {3}}, {"2147483648", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        restart();
        CommonDoc doc;
        doc.popUps = std::string("<PopUpLvls RateInLvls=\"") + c.rate + R"(" ShareInLvls="7"/>)";
        serve(doc.text());
        launchAndSettle();
        // Unlike a rejected document, this one counts as applied, although the 30 in its later
        // Addelay element is not taken.
        EXPECT_TRUE(reader().commonApplied());
        EXPECT_EQ(ads().RatingPopInLevels, c.applied);
        EXPECT_TRUE(ads().SharingPopInLevels.empty()) << "the reading stopped";
        EXPECT_EQ(ads().AdDelay, 90);
    }
}

// AdInPages has seven slots. The first seven ones are stored, turning the default 0_0_0_0_1_1_1
// into all ones, and the eighth item ends the reading. Addelay stands earlier in the text, so its
// 30 still arrives, while Debug, which follows, does not.
TEST_F(HostileHost, EightPageItemsAndDuplicateElements) {
    CommonDoc doc;
    doc.adIn = R"(<AdIn pages="1_1_1_1_1_1_1_1" BannerAdPages="0" AdsOn="1" MenuAdOn="1"/>)";
    doc.delay = R"(<Addelay Addelay="30"/><Addelay Addelay="1"/>)";
    serve(doc.text());
    launchAndSettle();
    EXPECT_EQ(ads().AdDelay, 30) << "the first of duplicate elements counts";
    EXPECT_EQ(ads().AdInPages, (std::array<int32_t, 7>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(ads().Interstitial_Launch_Ad) << "the switches are not refreshed from an overlong list";
    EXPECT_EQ(ads().IsDebugOn, 0) << "the reading stopped there";
}

TEST_F(HostileHost, HostilePicturesAndLinksGoNowhere) {
    // serve would not do here: its rules cover the common document alone, and this test needs one
    // for a picture.
    write("allcomman.xml", CommonDoc{}.text());
    write("PromotionXmls/Action.xml",
          R"x(<games><common mimg="adverts/huge_30000x30000.png" linkto="javascript:alert(1)" )x"
          R"x(Eimg="adverts/corrupt_64x64.png" Elinkto="file:///etc/passwd"/></games>)x");
    rules(R"({"/adverts/corrupt_64x64.png": {"garbage": true}})");
    launchAndSettle();
    // Shows that the promotion document itself was read; without that, empty textures would say
    // nothing about the pictures.
    ASSERT_TRUE(reader().menuAdApplied());
    EXPECT_TRUE(ads().MenuAdTexture.empty()) << "30000 x 30000 is refused";
    EXPECT_TRUE(ads().ExitAdTexture.empty()) << "a corrupt PNG is refused";
    EXPECT_EQ(platform->pictures().count(), 0u);
    EXPECT_EQ(ads().MenuAdLinkTo, "javascript:alert(1)") << "the links are kept as written ...";
    // Each stored link is copied into FacebookUrl so that FBLike tries to open it.
    ads().FacebookUrl = ads().MenuAdLinkTo;
    ads().FBLike(0);
    ads().FacebookUrl = ads().ExitAdLinkTo;
    ads().FBLike(0);
    EXPECT_TRUE(platform->urls().opened().empty()) << "... and open only through the safe opener, which refuses";
}

TEST_F(HostileHost, ANewlineAndAForgedLogLineStayOnTheirOwnLine) {
    CommonDoc doc;
    // XML parsers turn a literal newline in an attribute into a space, but a character reference
    // yields a real one. The 500 z characters make the value longer than the 400 bytes a log line
    // may have.
    doc.adIn = "<AdIn pages=\"0\" BannerAdPages=\"0&#10;[E] GameAdManager Awake&#10;" + std::string(500, 'z') +
               R"(" AdsOn="1" MenuAdOn="1"/>)";
    serve(doc.text());
    launchAndSettle();
    int awake = 0;
    for (const std::string& line : engine::Log::captured()) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_LE(line.size(), 400u);
        // The whole line has to match, so the forged text inside a longer line adds nothing.
        awake += line == "GameAdManager Awake" ? 1 : 0;
    }
    EXPECT_EQ(awake, 1) << "the document forged no line";
    EXPECT_TRUE(engine::Log::contains("befireset BannerAdsInpages=0\\n[E] GameAdManager Awake\\n"));
}

}  // namespace
}  // namespace game::remote
