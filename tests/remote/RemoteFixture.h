/*
 * Gives each test a private folder, a host serving it and a world whose platform fetches from that
 * host. A test first writes documents and rules, then calls launchAndSettle, which loads the scene
 * and steps frames until no request is in flight, and finally reads the outcome through ads() and
 * reader(). Log, the current Prefs and the two instances are process-wide, so SetUp prepares them
 * afresh and TearDown takes the pieces down in dependency order.
 */
#pragma once
// The launch scene in a full world whose file host is a loopback config host serving a temporary folder: the
// documents and pictures come over real HTTP, with request limits short enough that a hostile host fails fast.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequestsCurl.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "frontend/ImageDecoderSdl.h"
#include "game/GameTypes.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/XMLReader.h"
#include "tools/confighost/ConfigHost.h"

namespace game::remote {

// The total of 2.5 seconds has to stay below settle's 15, so that a hung request ends by its own
// limit before the fixture gives up.
inline engine::platform::WebLimits quickLimits() {
    engine::platform::WebLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(1000);
    limits.totalTimeout = std::chrono::milliseconds(2500);
    limits.lowSpeedWindow = std::chrono::milliseconds(1000);
    return limits;
}

/// A common document with every element, each replaceable.
struct CommonDoc {
    std::string popUps = R"(<PopUpLvls RateInLvls="5_10_15" ShareInLvls="7"/>)";
    std::string delay = R"(<Addelay Addelay="30"/>)";
    std::string adIn = R"(<AdIn pages="0_0_0_0_1_1_1" BannerAdPages="0" AdsOn="1" MenuAdOn="1"/>)";
    std::string debug = R"(<Debug IsOn="1"/>)";
    std::string moreGames;
    // The order matters to tests where a bad item stops the reading: elements before it still
    // apply, later ones do not. An empty field leaves its element out.
    std::string text() const { return "<GameData>" + popUps + delay + adIn + debug + moreGames + "</GameData>"; }
};

class RemoteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        engine::registerEngineTypes();
        engine::resetStatics();
        engine::Log::setEnabled(true);
        engine::Log::setQuiet(true);
        engine::Log::clearCaptured();
        prefs = engine::Prefs::inMemory();
        // Only a raw pointer is handed over; the fixture keeps ownership, so TearDown clears it
        // before a restart replaces the store.
        engine::Prefs::setCurrent(prefs.get());
        // The process id and test name keep tests running in parallel processes apart. A restart
        // gets the same path again, hence the removal below.
        root = std::filesystem::temp_directory_path() /
               ("ridgeshot-remote-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        host = std::make_unique<ridgeshot::confighost::ConfigHost>(root);
        std::string error;
        ASSERT_TRUE(host->start(0, error)) << error;

        world = std::make_unique<engine::World>();
        engine::installEngineSystems(*world, RIDGESHOT_CONTENT_DIR);
        platform = engine::platform::Platform::of(*world);
        platform->pictures().setDecoder(std::make_shared<engine::ImageDecoderSdl>());
        platform->pictures().setKeepPixels(false);
        platform->setWeb(std::make_unique<engine::platform::WebRequestsCurl>(platform->queue(), platform->pictures(),
                                                                             quickLimits()));
        platform->reachability().setMode(engine::platform::NetworkMode::Online);
        platform->appInfo().setFileHost(host->baseUrl());
    }
    void TearDown() override {
        // gtest runs TearDown even when an ASSERT ended SetUp early, and then platform may still
        // be null.
        if (platform != nullptr) {
            platform->web().abortAll();
        }
        // Requests are aborted first, then the world goes while its host still exists, and the
        // folder is removed only after the host serving it is gone.
        world.reset();
        platform = nullptr;
        host.reset();
        engine::Prefs::setCurrent(nullptr);
        engine::Log::setEnabled(true);
        std::filesystem::remove_all(root);
    }

    /// A new launch: a new world, host folder and store.
    void restart() {
        TearDown();
        SetUp();
    }

    // The name may contain subfolders, which ofstream would not create. Binary mode keeps the
    // bytes as given, zero bytes included.
    void write(const std::string& name, const std::string& text) const {
        const auto file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void rules(const std::string& json) const {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(host->setRulesJson(json, error)) << error;
    }

    /// Loads the launch scene and runs frames until every document and picture request has ended (bounded by
    /// the clock, so a hung request fails the test instead of hanging it).
    void launchAndSettle() {
        auto* scenes = world->system<engine::SceneManager>();
        ASSERT_TRUE(scenes->loadScene("Launch"));
        world->stepFrames(1);
        settle();
    }
    void settle() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // These frames let the scene start its requests, as inFlight could still be 0 and the loop
        // would end at once.
        world->stepFrames(2);
        while (platform->web().inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            world->stepFrames(1);
        }
        // Lets the last answers be applied before a test looks at them. If these frames start
        // another request that stays open, the check below fails.
        world->stepFrames(2);
        EXPECT_EQ(platform->web().inFlight(), 0u) << "requests still open";
    }

    // Needs a loaded launch scene, so call it after launchAndSettle.
    AdManager& ads() { return *AdManager::instance; }
    XMLReader& reader() { return *XMLReader::instance; }

    std::filesystem::path root;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<ridgeshot::confighost::ConfigHost> host;
    std::unique_ptr<engine::World> world;
    // Not owned; TearDown nulls it once the world is gone.
    engine::platform::Platform* platform = nullptr;
};

}  // namespace game::remote
