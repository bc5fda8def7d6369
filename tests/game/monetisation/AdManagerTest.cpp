// Rewarded videos through the advert manager: the callback hears once, on the frame after the video closed,
// whether it reached its reward point; a request that cannot be served shows the toast and never calls back;
// a callback whose page has gone does nothing; the manager outlives the scene loads after launch.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/ToastHandler.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

// Checks how a rewarded video's result travels: a request stores the caller's callback, the
// simulated network reports the close, and the manager calls the callback on the next frame. The
// toast text below is what a player sees when no video can be shown, so the refusal cases compare
// against it. Later cases remove one party, the page, the manager or the caller, and check that
// the result goes nowhere it should not. The last one uses real scenes to follow the manager and
// its toast across loads.
constexpr const char* kNotAvailable = "Video ad not available please check later";

// A page that offers a video.
class OfferPage : public engine::Component {};

class RewardVideos : public testing::StateFixture {
protected:
    // Puts the simulated network in place before the manager exists, then steps a frame so the
    // manager has started before a case asks it for a video.
    void SetUp() override {
        StateFixture::SetUp();
        auto& platform = world.addSystem<engine::platform::Platform>();
        auto fake = std::make_unique<engine::platform::AdNetworkDouble>(platform.queue());
        // Taken before the move below hands ownership to the platform; afterwards the unique_ptr
        // is empty.
        ads = fake.get();
        platform.setAds(std::move(fake));
        manager = world.createObject("AdManager").addComponent<AdManager>();
        world.stepFrames(1);
    }

    // A callback that records what it was told.
    std::function<void(bool)> recorder() {
        // Stores a pointer to the fixture, so the callback must not be called after the case has
        // ended.
        return [this](bool rewarded) { results.push_back(rewarded); };
    }

    // Not owned: the platform holds the network and the world holds the manager, so either pointer
    // is good only while its owner lives.
    engine::platform::AdNetworkDouble* ads = nullptr;
    AdManager* manager = nullptr;
    std::vector<bool> results;
};

TEST_F(RewardVideos, TheCallbackHearsOnceOnTheFrameAfterTheClose) {
    EXPECT_EQ(AdManager::instance.get(), manager);
    // Both outcomes take the same path: a video closed before its reward point still calls back,
    // with false.
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded);
        results.clear();
        manager->ShowRewardVideoWithCallback(recorder());
        ASSERT_TRUE(ads->isShowingVideo());
        world.stepFrames(3);
        EXPECT_TRUE(results.empty()) << "nothing before the video closes";
        // Closing reports through the platform's queue, so the callback has to wait for the next
        // frame. That keeps game code out of the network's own call.
        ASSERT_TRUE(ads->closeVideo(rewarded));
        EXPECT_TRUE(results.empty()) << "not from inside the network's call";
        world.stepFrames(1);
        EXPECT_EQ(results, (std::vector<bool>{rewarded}));
        EXPECT_FALSE(manager->RewardSuccessEvent) << "dropped once called";
        // Imitates a late or repeated report. The callback was cleared after its call, so the
        // player cannot be paid twice for one video.
        manager->VideoWatchedSuccessfully(true);
        world.stepFrames(1);
        EXPECT_EQ(results.size(), 1u) << "a second report finds no callback";
    }
    EXPECT_EQ(ToastHandler::LastToast, "");
}

TEST_F(RewardVideos, ARequestThatCannotBeServedShowsTheToastAndNeverCallsBack) {
    struct Case {
        const char* name;
        bool fill;
        bool videoOnScreen;
    };
    for (const Case c : {Case{"no fill", false, false}, Case{"a video already showing", true, true}}) {
        SCOPED_TRACE(c.name);
        ToastHandler::LastToast.clear();
        // Decides whether the network has a video to offer. The second case keeps it true, so
        // there the refusal comes from the video already on screen.
        ads->ready = c.fill;
        std::vector<bool> first;
        if (c.videoOnScreen) {
            // Captures a local of this loop pass by reference, which holds because the video is
            // closed and its report delivered before the pass ends.
            manager->ShowRewardVideoWithCallback([&first](bool r) { first.push_back(r); });
        }
        manager->ShowRewardVideoWithCallback(recorder());
        EXPECT_EQ(ToastHandler::LastToast, kNotAvailable);
        if (c.videoOnScreen) {
            ASSERT_TRUE(ads->closeVideo(true));
        }
        world.stepFrames(2);
        EXPECT_TRUE(results.empty()) << "the refused callback is never called";
        if (c.videoOnScreen) {
            EXPECT_EQ(first, (std::vector<bool>{true})) << "the video on screen still pays its own caller";
        }
    }
}

TEST_F(RewardVideos, WithoutAnAdManagerTheOfferShowsTheToast) {
    // Destroyed at once and not at the end of a frame, so the static reference is already empty
    // when the offer is made.
    world.destroyImmediate(manager->gameObject());
    ASSERT_FALSE(AdManager::instance);
    showRewardVideo(recorder());
    EXPECT_EQ(ToastHandler::LastToast, kNotAvailable);
    EXPECT_EQ(ads->videoRequests, 0);
    world.stepFrames(2);
    EXPECT_TRUE(results.empty());
}

TEST_F(RewardVideos, ACallbackWhosePageIsGoneDoesNothing) {
    engine::GameObject& page = world.createObject("ResumePage");
    auto* owner = page.addComponent<OfferPage>();
    bool paid = false;
    // The wrapper ties the callback to the page's component: the manager still calls it, but the
    // inner function runs only while that component is alive.
    showRewardVideo(callbackWhileAlive(*owner, [&paid](bool rewarded) { paid = rewarded; }));
    ASSERT_TRUE(ads->isShowingVideo());
    world.destroy(page);
    // destroy takes effect as the frame runs, so this step makes sure the page is gone before the
    // video closes.
    world.stepFrames(1);
    ASSERT_TRUE(ads->closeVideo(true));
    world.stepFrames(1);
    EXPECT_FALSE(paid);

    // The same steps with a living page, which shows that the wrapper lets a result through and
    // that the check above did not pass because nothing ever pays.
    engine::GameObject& livePage = world.createObject("SkipPage");
    showRewardVideo(callbackWhileAlive(*livePage.addComponent<OfferPage>(), [&paid](bool r) { paid = r; }));
    ASSERT_TRUE(ads->closeVideo(true));
    world.stepFrames(1);
    EXPECT_TRUE(paid) << "a live page is paid";
}

// A stand-in for the store's fallback receiver, registered under its class name for one test.
class FallbackReceiver : public engine::Component {
public:
    static inline engine::Ref<FallbackReceiver> instance;
    std::vector<bool> heard;
    void VideoRewardCallback(bool isRewarded) { heard.push_back(isRewarded); }
};

TEST_F(RewardVideos, AVideoClosingWithNoCallerGoesToTheFallbackReceiverWhenThereIsOne) {
    // A report with no caller and no receiver registered yet must end in a log line, not a
    // failure.
    manager->VideoWatchedSuccessfully(true);
    EXPECT_TRUE(engine::Log::contains("no fallback receiver: nothing paid"));

    // The registry lasts for the whole process, so the static makes the definition happen once
    // even if the test is repeated.
    static const bool defined = [] {
        engine::Registry::instance()
            .define<FallbackReceiver>("CallbacksController")
            .op("VideoRewardCallback", &FallbackReceiver::VideoRewardCallback)
            .staticField("instance", &FallbackReceiver::instance);
        return true;
    }();
    (void)defined;
    auto* receiver = world.createObject("Callbacks").addComponent<FallbackReceiver>();
    FallbackReceiver::instance = receiver;
    // Reported without a request, so it goes to the receiver. The video requested next closes with
    // false and must reach the recorder, leaving the receiver with its single true.
    manager->VideoWatchedSuccessfully(true);
    manager->ShowRewardVideoWithCallback(recorder());
    ASSERT_TRUE(ads->closeVideo(false));
    world.stepFrames(1);
    EXPECT_EQ(receiver->heard, (std::vector<bool>{true})) << "a video with a caller goes to its caller alone";
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // The static field outlives this case's world, so it is emptied here for whatever runs next.
    FallbackReceiver::instance = nullptr;
}

TEST_F(RewardVideos, AVideoClosingAfterTheManagerWentAwayTouchesNothing) {
    manager->ShowRewardVideoWithCallback(recorder());
    world.destroyImmediate(manager->gameObject());
    // The network belongs to the platform, so the video can still close after the manager is
    // destroyed. Its report then finds no manager and the waiting callback is dropped.
    ASSERT_TRUE(ads->closeVideo(true));
    world.stepFrames(1);
    EXPECT_TRUE(results.empty());
}

TEST(AdManagerScenes, TheLaunchScenesManagerAndToastSurviveSceneLoads) {
    registerGameTypes();
    engine::registerEngineTypes();
    engine::resetStatics();
    engine::Log::setQuiet(true);
    engine::World world;
    engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
    auto* scenes = world.system<engine::SceneManager>();
    ASSERT_TRUE(scenes->loadScene("Launch"));
    world.stepFrames(1);
    ASSERT_TRUE(AdManager::instance);
    ASSERT_TRUE(ToastHandler::Instance);
    // Kept so that the checks after the loads can tell the first manager from a new one: the
    // reference turns false if its object is destroyed, and the static must still match it.
    const engine::Ref<AdManager> launched = AdManager::instance;
    EXPECT_FALSE(ToastHandler::Instance->gameObject().activeSelf()) << "the overlay waits hidden";
    ASSERT_TRUE(scenes->loadScene("Menu"));
    world.stepFrames(1);
    // The menu is loaded a second time because the manager has to survive repeated loads as well
    // as the one that leaves the launch scene.
    ASSERT_TRUE(scenes->loadScene("Menu"));
    world.stepFrames(1);
    EXPECT_TRUE(launched) << "the manager outlives the loads";
    EXPECT_EQ(AdManager::instance, launched);
    EXPECT_NE(world.findPath("AdManager/Overlays/Toast"), nullptr);

    ToastHandler::Show("Coins added");
    world.stepFrames(1);
    engine::GameObject& toast = ToastHandler::Instance->gameObject();
    EXPECT_TRUE(toast.activeInHierarchy());
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Coins added");
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->tint.a, 1.0f);
    world.time().timeScale = 0.0f;  // a frozen pop-up does not keep the toast up
    // The toast must run on unscaled time. At about 1.75 s it is partly faded, and the further 0.5
    // s takes it past its end at about 2.25 s, where it switches itself off.
    world.stepSeconds(1.75f);
    const float fading = ToastHandler::Instance->ToastTxt->tint.a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 0.9f) << "fading out over its last moments";
    world.stepSeconds(0.5f);
    EXPECT_FALSE(toast.activeSelf());
    ToastHandler::Show("Gift collected");  // a new message comes in full
    world.stepFrames(1);
    EXPECT_TRUE(toast.activeSelf());
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->tint.a, 1.0f);
}

}  // namespace
}  // namespace game
