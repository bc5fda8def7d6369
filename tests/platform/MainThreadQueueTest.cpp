// Notifications reach the main thread in the order they were posted, from any thread, and only between frames.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Platform.h"

namespace engine::platform {
namespace {

TEST(MainThreadQueue, RunsWhatWasPostedInOrderAndLeavesLaterPostsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([&] {
        ran.push_back(2);
        queue.post([&] { ran.push_back(3); });  // posted while draining: next time
    });
    queue.post(nullptr);  // nothing to run is not queued
    // The null post was dropped, and the third call does not exist yet because it is posted only
    // when the second one runs.
    EXPECT_EQ(queue.pending(), 2u);
    // The result is the number of calls run. Leaving the nested post for later means that a call
    // which posts itself again cannot keep one drain going for ever.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, CallsPostedFromWorkersRunOnTheThreadThatDrains) {
    MainThreadQueue queue;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // ranOn has no lock: the workers only post, and the vector is touched when the
                // calls run, which is on the draining thread alone.
                queue.post([&] { ranOn.push_back(std::this_thread::get_id()); });
            }
        });
    }
    // All workers must be finished before the drain, or it could run before some posts arrive.
    // Joined, they have posted 4 x 100 = 400 calls.
    for (auto& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(queue.drain(), 400u);
    ASSERT_EQ(ranOn.size(), 400u);
    for (const auto& id : ranOn) {
        ASSERT_EQ(id, main);
    }
}

// Counts its updates, so a notification can tell from the number how far the frame has come.
class Watcher : public Component {
public:
    int updates = 0;
    void update() override { ++updates; }
};

TEST(PlatformSystem, DeliversNotificationsAtTheStartOfTheNextFrameBeforeAnyUpdate) {
    World world;
    Platform& platform = world.addSystem<Platform>();
    auto* watcher = world.createObject("Watcher").addComponent<Watcher>();
    world.stepFrames(1);
    // -1 stands for not delivered, since 0 could also be a real count of updates.
    int updatesWhenDelivered = -1;
    platform.queue().post([&] { updatesWhenDelivered = watcher->updates; });
    EXPECT_EQ(updatesWhenDelivered, -1) << "not inside the frame that posted it";
    world.stepFrames(1);
    // The first frame made one update. Delivery ahead of the second frame's updates reads 1, and
    // delivery after them would read 2.
    EXPECT_EQ(updatesWhenDelivered, 1) << "before the second frame's updates";
}

}  // namespace
}  // namespace engine::platform
