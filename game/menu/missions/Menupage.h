#pragma once
// Root of the older mission menu. It lives on its own canvas beside the current menu: MISSIONS on the title page
// opens it and its back button returns there, and its two music sources play only while it is open, never over
// the current menu's. Its flags record the route the player took through the older pages; IsSolomode is false
// only in team battle.

#include <string>

#include "engine/core/Math.h"
#include "game/menu/missions/Olderpage.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Missionselectionpage;
class Modeselectionpage;
class Upgradepage;

class Menupage : public Olderpage {
public:
    static engine::Ref<Menupage> Obj;
    static bool IsSolomode;
    static bool Isstarted;  // the root has run its first frame once
    static bool Checkistwoway;
    static bool Missionmode;  // the level running was started from the older gun page
    static bool Nightmode;
    static bool IsMultiplayer;
    static bool IsFromChallengespage;
    static bool IsFromDayNightmodepage;

    engine::Ref<engine::Image> Bganim;  // the animated background; its image takes the page's colour
    engine::Ref<engine::GameObject> Fadeobj;
    engine::Ref<engine::AudioSource> AudiosourceMenu;
    engine::Ref<engine::AudioSource> Selectionaudiosource;
    engine::Ref<engine::AudioSource> Butttonsound;
    engine::Ref<engine::Image> Bgimage;
    // The backgrounds of the root, the mission list and the gun page, as the colour of Bgimage.
    engine::Color Normlabg{0.08f, 0.1f, 0.12f, 1.0f};
    engine::Color Levelsbg{0.08f, 0.12f, 0.1f, 1.0f};
    engine::Color Upgradebg{0.1f, 0.09f, 0.08f, 1.0f};
    engine::Ref<engine::GameObject> Loadingset;
    engine::Color Colorvalue{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<Missionselectionpage> Missionpage;
    engine::Ref<Upgradepage> Gunpage;
    engine::Ref<Modeselectionpage> Modepage;
    engine::Ref<engine::GameObject> Olderset;  // the older menu's canvas

    void awake() override;
    void start() override;

    void Menupageup();
    void MenupageDown();
    void ShowChallengespage();
    void ShowUpgradenow();
    void ShowSettingsnow();
    /// The mode choice (the day-or-night missions and the random match).
    void ShowModesnow();
    void BganimStatus(bool status, engine::Color color);
    void Showachievements() {}
    void Showleaderboard() {}

    /// MISSIONS on the title page: the current menu goes quiet and the older root opens.
    void OpenFromTitle();
    /// The root's back button: the older canvas goes off, the route is left and the current menu's title page
    /// opens again.
    void BackToTitle();

    /// Whether this menu scene reopens on the older mission list (the last level was started from it), as
    /// decided when the root was created, before any first frame.
    static bool ReturnsToMissions();
    /// A level started from the current menu leaves the older route behind.
    static void LeaveOlderRoute();

    static void Showfadeobj();
    static void Playbuttonsound();
    /// The menu music quiet and the selection music playing (the mission list and gun pages), or the reverse.
    static void Selectionmusic(bool on);

    static void registerType();

private:
    static bool reopening_;
    void playMusic(bool play);
    void setBackground(engine::Color color);
};

}  // namespace game
