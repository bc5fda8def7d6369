#pragma once
// The one place where the game asks for adverts. It lives on the launch scene's persistent object and is
// reached through `instance`. Every rewarded video of the game goes through ShowRewardVideoWithCallback: the
// callback learns once, when the video closes, whether it reached its reward point, and the caller pays its
// reward inside the callback and only for true. One video at a time: a request while one is on screen, or
// while the network has none, shows the toast "Video ad not available please check later" and is dropped.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct EnumInfo;
template <class E>
struct EnumTraits;
}  // namespace engine

namespace game {

class AdManager : public engine::Component {
public:
    enum class PageType : int32_t { Menu, LvlSelection, Upgrade, InGame, LCPage, LFPage, Pause, Settings, Store };
    enum class Actiontype : int32_t {
        Launch_Ad,
        Menu_Play,
        LvlSelection_Play,
        Upgrade_Play,
        Lvl_Win,
        Lvl_Fail,
        Pause_Home,
        LC_Next
    };
    using RewardVideoCallback = std::function<void(bool isRewarded)>;

    static constexpr const char* kVideoNotAvailable = "Video ad not available please check later";

    static engine::Ref<AdManager> instance;

    RewardVideoCallback RewardSuccessEvent;  // the callback of the video on screen

    engine::Ref<engine::GameObject> Loading;  // the launch overlay, shown until the menu is up
    float MenuLoadDelay = 3.0f;  // seconds of the launch wait before the menu scene

    void awake() override;
    /// The launch: counts it in "SessionCount", shows the overlay, and opens the menu after the wait.
    void start() override;
    void onDestroy() override;

    void ShowRewardVideoWithCallback(std::function<void(bool)> callback);
    /// The network's report that the video on screen has closed.
    void VideoWatchedSuccessfully(bool isRewarded);
    void ShowToast(const std::string& msg);

    // The advert decisions for pages and actions are not made yet: both only log what they were told.
    void RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score);
    void RunActions(Actiontype CurrentAction);

    static void registerType();

private:
    engine::Coroutine openMenuAfterWait();
    void onSceneLoaded(const std::string& name);
    int sceneListener_ = -1;
    bool launchWaiting_ = false;  // the launch's wait for the menu is running
};

/// A reward callback tied to the page that asked for it: once `page` is destroyed it does nothing, so a video
/// that closes after its page went away (a scene load, say) pays nothing and touches nothing.
AdManager::RewardVideoCallback callbackWhileAlive(engine::Component& page, std::function<void(bool)> callback);

/// Offers a rewarded video through the manager when there is one; without one, the "not available" toast.
void showRewardVideo(std::function<void(bool)> callback);

}  // namespace game

template <>
struct engine::EnumTraits<game::AdManager::PageType> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AdManager::Actiontype> {
    static const EnumInfo& info();
};
