#pragma once
// The loading screen between the menu and the levels. It loads the scene named in Levelname in the
// background, shows the real progress (from 10 %, 100 % once the load has read everything), a rifle fact and,
// before a team battle, the battle's target, team size and time. A load that fails, or a start with no loading
// screen to show it, goes back to the menu instead of leaving a bar that never fills.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class SceneLoad;
class Text;
}  // namespace engine

namespace game {

class Loadinganim : public engine::Component {
public:
    static constexpr const char* kMenuScene = "Menu";

    static engine::Ref<Loadinganim> Obj;
    static std::string Levelname;

    std::shared_ptr<engine::SceneLoad> async;  // the background load in progress

    engine::Ref<engine::Image> ProgressBarSlider;
    engine::Ref<engine::Text> Loadingnumbertext;
    engine::Ref<engine::Text> FactText;
    std::vector<std::string> facts;

    // --- the team battle panel ---
    engine::Ref<engine::GameObject> Teammodeset;
    engine::Ref<engine::Text> Teamtarget;
    engine::Ref<engine::Text> Teamcapacity;
    engine::Ref<engine::Text> Teamleveltimer;
    engine::Ref<engine::Image> Themebgimg;
    std::vector<std::string> Allthembgs;
    engine::Ref<engine::Image> Factoryimg;
    std::vector<std::string> Allfacotybgs;
    int32_t Teammodelevelnumber = 0;
    std::vector<int32_t> TotalteamtargetNew;  // kill target by team level - 1
    std::vector<int32_t> TotalteamcapacityNew;  // players per team
    std::vector<int32_t> TotaltimeNew;  // battle time in seconds

    Loadinganim();

    void awake() override;
    void onEnable() override;
    void update() override;

    /// Starts the load of Levelname now; a start while a load runs is logged and ignored, and a start on a
    /// hidden screen goes to the menu.
    void StarLoading();
    engine::Coroutine ieRequestToLoadNextScene();
    /// Appends the team levels' target, team size and time from the team level table to the three lists.
    void CheckDetails();

    /// What the pages that leave a scene call: StarLoading on the loading screen, or, with none, straight to
    /// the menu.
    static void StarLoadingOnObj();

    static void registerType();

private:
    void beginLoad();
    void showProgress();
    void finishLoad();
    void FillTeamPanel();
    static void fallBackToMenu(const std::string& why);
};

}  // namespace game
