// Aborting transfers (at quit, or by abortAll): nothing more is delivered, and quitting does not wait for a
// host that never answers.

#include "tests/platform/NetFixture.h"

namespace engine::platform {
namespace {

using ridgeshot::confighost::PathRule;

class WebAbortTest : public NetFixture {
protected:
    void hang(const std::string& path) {
        PathRule rule;
        rule.hang = true;
        host->setRule(path, rule);
    }
    // Drains for a while, the way frames would, counting what arrives.
    void drainFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    int calls = 0;
};

TEST_F(WebAbortTest, AbortAllDropsEveryCompletionStillToCome) {
    hang("/slow.xml");
    write("fast.xml", "<GameData/>");
    web->getText(url("/slow.xml"), [this](const WebResult&) { ++calls; });
    web->getText(url("/fast.xml"), [this](const WebResult&) { ++calls; });
    EXPECT_EQ(web->inFlight(), 2u);
    web->abortAll();
    EXPECT_EQ(web->inFlight(), 0u);
    drainFor(std::chrono::milliseconds(300));
    EXPECT_EQ(calls, 0);
    // Requests made afterwards are served as usual.
    const WebResult r = text("/fast.xml");
    EXPECT_TRUE(r.ok) << r.error;
}

TEST_F(WebAbortTest, QuittingLetsGoOfAHostThatNeverAnswers) {
    hang("/slow.xml");
    web->getText(url("/slow.xml"), [this](const WebResult&) { ++calls; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (host->requestCount("/slow.xml") == 0 && std::chrono::steady_clock::now() < giveUp) {
        drainFor(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(host->requestCount("/slow.xml"), 1) << "the request reached the host and hangs there";
    web.reset();  // returns at once: the transfer is abandoned, not waited for
    drainFor(std::chrono::milliseconds(100));
    EXPECT_EQ(calls, 0);
}

TEST_F(WebAbortTest, ACompletionQueuedBeforeQuitIsNotDelivered) {
    write("fast.xml", "<GameData/>");
    web->getText(url("/fast.xml"), [this](const WebResult&) { ++calls; });
    // Wait until the completion sits in the queue, undelivered.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue.pending() == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(queue.pending(), 1u);
    web.reset();
    queue.drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine::platform
