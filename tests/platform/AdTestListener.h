/*
 * Turns advert callbacks into lines of text in one list, so that a test can check both what was
 * reported and in which order. Video notices also feed a second record: a reward raises a flag,
 * and the next close stores that flag as its result and lowers it again.
 */
#pragma once
// Records the advert network's notifications in the order they reached the main thread.

#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace engine::platform::test {

struct AdTestListener : AdNetworkListener {
    std::vector<std::string> heard;
    bool rewarded = false;
    std::vector<bool> videoResults;  // per close: whether its reward notice came first

    void onInterstitialReady() override { heard.push_back("interstitial ready"); }
    void onInterstitialLoadFailed(const std::string& e) override { heard.push_back("interstitial load failed: " + e); }
    void onInterstitialOpened() override { heard.push_back("interstitial opened"); }
    void onInterstitialShowFailed(const std::string& e) override { heard.push_back("interstitial show failed: " + e); }
    void onInterstitialClicked() override { heard.push_back("interstitial clicked"); }
    void onInterstitialClosed() override { heard.push_back("interstitial closed"); }
    void onVideoAvailabilityChanged(bool a) override { heard.push_back(a ? "video available" : "video unavailable"); }
    void onVideoRewarded() override {
        heard.push_back("video rewarded");
        rewarded = true;
    }
    void onVideoShowFailed(const std::string& e) override { heard.push_back("video show failed: " + e); }
    void onVideoClosed() override {
        heard.push_back("video closed");
        // Stored before the reset, so one reward counts for one close: reward, close, close gives
        // true, then false. A reward arriving after its close would count for the following one.
        videoResults.push_back(rewarded);
        rewarded = false;
    }
    void onBannerLoaded() override { heard.push_back("banner loaded"); }
    void onBannerLoadFailed(const std::string& e) override { heard.push_back("banner load failed: " + e); }
    void onBannerClicked() override { heard.push_back("banner clicked"); }

    // Compares whole lines, so a failure matches only with its error text included.
    bool has(const std::string& line) const {
        for (const auto& h : heard) {
            if (h == line) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace engine::platform::test
