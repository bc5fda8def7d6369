/*
 * Gives each test a fresh temporary folder, a ConfigHost that serves it and a WebRequestsCurl to
 * fetch from it. A test puts files in place with write() and asks for them with text() or image(),
 * which build the address and hand it to await(). Completions come through the shared queue, so
 * they run on the test's own thread and only while await() drains it. SetUp must start the host
 * before a request can be made, and TearDown takes the client down before the host and the folder.
 */
#pragma once
// A config host on a free loopback port serving a temporary folder, and the desktop's web requests with limits
// short enough that hostile answers fail within a second or two.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/platform/ImagePictures.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/WebRequestsCurl.h"
#include "frontend/ImageDecoderSdl.h"
#include "tools/confighost/ConfigHost.h"

namespace engine::platform {

inline WebLimits quickLimits() {
    WebLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(1000);
    limits.totalTimeout = std::chrono::milliseconds(2500);
    limits.lowSpeedWindow = std::chrono::milliseconds(1000);
    return limits;
}

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        root = std::filesystem::temp_directory_path() /
               ("ridgeshot-net-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an ended run are cleared first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        pictures.setDecoder(std::make_shared<ImageDecoderSdl>());
        host = std::make_unique<ridgeshot::confighost::ConfigHost>(root);
        std::string error;
        // Port 0 lets the system choose a free one. A failure here is fatal, so the test body does
        // not run without a host.
        ASSERT_TRUE(host->start(0, error)) << error;
        web = std::make_unique<WebRequestsCurl>(queue, pictures, quickLimits());
    }
    void TearDown() override {
        // The client goes first, while the host it may still be talking to is there.
        web.reset();
        host.reset();
        std::filesystem::remove_all(root);
    }

    // Creates the folders on the way, so "pages/privacy.html" needs no preparation. Binary mode
    // keeps the bytes, and so the lengths tests compare, as given.
    void write(const std::string& name, const std::string& text) const {
        const auto file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string url(const std::string& path) const { return host->baseUrl() + path; }

    /// Drains the queue, as frames do, until the completion arrives (bounded, so a fault fails the test).
    WebResult await(bool image, const std::string& address) {
        std::optional<WebResult> got;
        const auto done = [&got](const WebResult& r) { got = r; };
        image ? web->getImage(address, done) : web->getText(address, done);
        // Well above the 2.5 seconds quickLimits allows a whole request, so a request that times
        // out still ends as a completion with its own result.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(got.has_value()) << "no completion for " << address;
        // An empty result lets the test run on to its other checks after the failure is noted.
        return got.value_or(WebResult{});
    }
    WebResult text(const std::string& path) { return await(false, url(path)); }
    WebResult image(const std::string& path) { return await(true, url(path)); }

    std::filesystem::path root;
    // queue and pictures are passed to web, so they are declared before it and destroyed after it.
    MainThreadQueue queue;
    ImagePictures pictures;
    std::unique_ptr<ridgeshot::confighost::ConfigHost> host;
    std::unique_ptr<WebRequestsCurl> web;
};

}  // namespace engine::platform
