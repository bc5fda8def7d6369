// The launch scene's advert object: it counts the launch, opens the menu after the wait (at once when the
// document turns the menu advert off), and a second load of the launch scene leaves the first object alone in
// charge: the newer one removes itself before it fetches or offers anything.

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Platform.h"
#include "engine/platform/WebRequestsDouble.h"
#include "engine/scene/SceneManager.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/XMLReader.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

class LaunchScene : public MenuFixture {
protected:
    void SetUp() override {
        platform = engine::platform::Platform::of(world);
        ASSERT_NE(platform, nullptr);
        auto fake = std::make_unique<engine::platform::WebRequestsDouble>(platform->queue(), platform->pictures());
        web = fake.get();
        platform->setWeb(std::move(fake));
        platform->reachability().setMode(engine::platform::NetworkMode::Online);
    }
    std::string common() const { return platform->appInfo().fileHostAddress("allcomman.xml"); }
    engine::SceneManager& scenes() { return *world.system<engine::SceneManager>(); }
    void launch() {
        loadScene("Launch");
        world.stepFrames(1);
    }

    engine::platform::Platform* platform = nullptr;
    engine::platform::WebRequestsDouble* web = nullptr;
};

// The count goes up by one, so 4 becomes 5, but the largest int32_t stays as it is because adding
// one would overflow. Text is treated like a missing count and gives 1; a negative count gives 0.
TEST_F(LaunchScene, TheLaunchCountSaturatesAndAWrongKindIsRewritten) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture the fixture and get the
        // prefs as an argument.
        void (*store)(engine::Prefs&);
        int32_t after;
    };
    const Case cases[] = {
        {"a first launch", [](engine::Prefs&) {}, 1},
        {"the fifth", [](engine::Prefs& p) { p.setInt("SessionCount", 4); }, 5},
        {"at the top", [](engine::Prefs& p) { p.setInt("SessionCount", std::numeric_limits<int32_t>::max()); },
         std::numeric_limits<int32_t>::max()},
        {"stored as text", [](engine::Prefs& p) { p.setString("SessionCount", "7"); }, 1},
        {"negative", [](engine::Prefs& p) { p.setInt("SessionCount", -3); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (AdManager::instance) {
            world.destroyImmediate(AdManager::instance->gameObject());  // a new launch, not a second load
        }
        // Comes after the old object is gone and before the case stores its value, so nothing from
        // the previous pass reaches this launch.
        prefs->deleteAll();
        c.store(*prefs);
        launch();
        // The -99 tells a missing count from a stored 0, which is what the negative case expects.
        EXPECT_EQ(prefs->getInt("SessionCount", -99), c.after);
    }
}

// The second load uses the scene manager directly and gets two frames, after which one advert
// object must be left and no request or count added.
TEST_F(LaunchScene, ASecondLoadOfTheLaunchSceneLeavesTheFirstInCharge) {
    launch();
    // Taken before the second load, so the later comparison shows that the instance is still the
    // same object and not an equal newcomer.
    const engine::Ref<AdManager> first = AdManager::instance;
    ASSERT_TRUE(first);
    const size_t fetched = web->requested().size();
    EXPECT_EQ(fetched, 2u) << "the common and the promotion documents";
    ASSERT_TRUE(scenes().loadScene("Launch"));
    world.stepFrames(2);
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_EQ(XMLReader::instance.get(), first->gameObject().getComponent<XMLReader>());
    EXPECT_EQ(world.findAll("AdManager").size(), 1u);
    EXPECT_EQ(web->requested().size(), fetched) << "nothing fetched twice";
    EXPECT_EQ(prefs->getInt("SessionCount"), 1) << "nor counted twice";
}

TEST_F(LaunchScene, AMenuAdvertSwitchedOffOpensTheMenuBeforeTheWait) {
    struct Case {
        const char* name;
        int32_t status;
        float stillLaunching;  // seconds after the launch: the launch scene still shows
        float menu;            // the menu is open
    };
    // Both cases send the same body. With status 200 the menu is open by 0.5 s; with 500 the body
    // is ignored, so the launch scene still shows at 2.8 s and the menu by 3.2 s.
    const Case cases[] = {{"menu advert off", 200, 0.0f, 0.5f}, {"no document (500)", 500, 2.8f, 3.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (AdManager::instance) {
            world.destroyImmediate(AdManager::instance->gameObject());
        }
        // The answer has to be in place before launch(), which is when the document is requested.
        web->answer(common(),
                    R"(<GameData><PopUpLvls RateInLvls="1" ShareInLvls="2"/><Addelay Addelay="30"/>)"
                    R"(<AdIn pages="0" BannerAdPages="0" AdsOn="1" MenuAdOn="0"/><Debug IsOn="1"/></GameData>)",
                    c.status);
        launch();
        world.stepSeconds(c.stillLaunching);
        EXPECT_EQ(scenes().activeSceneName(), "Launch");
        world.stepSeconds(c.menu - c.stillLaunching);
        EXPECT_EQ(scenes().activeSceneName(), "Menu");
        // Tells whether the document was applied: 30 is its Addelay, 90 the value that stands
        // without it.
        EXPECT_EQ(AdManager::instance->AdDelay, c.status == 200 ? 30 : 90);
    }
}

}  // namespace
}  // namespace game::testing
