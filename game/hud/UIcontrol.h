#pragma once
// The in-level HUD controller. Its statics carry the mode chosen in the menu into the level and hold the
// counters and control requests that the components of one level share.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AIproperties;

class UIcontrol : public engine::Component {
public:
    static engine::Ref<UIcontrol> Obj;  // the HUD of the running level

    // Mode chosen in the menu.
    static bool isCareerMode;
    static bool isChallengeMode;
    static bool isFreeWorldMode;

    // Free-world mission rules.
    static bool isSerialAiTarget;  // enemies die in the order shown on the map
    static bool isKillAiWithinTime;  // a hit enemy must die within 10 s
    static bool isAiNotToKill;  // green-marked secret agents must be spared
    static int32_t Levelselected;  // mission chosen on the older mission page

    // Control requests of the running level.
    static bool Enableshoot;
    static bool Enablezoom;
    static bool CheckCrouch;
    static bool CheckJump;

    // Counters of the running level.
    static int32_t Leveltarget;  // enemies to kill to finish the level
    static int32_t Noofenemieskilled;
    static int32_t Noofheadshots;
    static int32_t Nooftimesplayeredead;
    static int32_t NoofAIplayerkilledbyplayer;
    static int32_t NoOfCiviliansSaved;
    static int32_t CiviliansTarget;
    static int32_t AiNummberIndex;
    static int32_t AiPlayerNotToKill;
    static int32_t TotalBonusCoins;  // bonus coins collected in this level

    // --- scene references ---
    engine::Ref<engine::Image> Crosshair;  // tinted red while it rests on a live enemy
    engine::Ref<engine::Image> Sniperscope;  // the scope overlay shown while aiming the sniper rifle
    engine::Ref<engine::GameObject> G_OutOfAmmoHelp;  // shown when clip and reserve are both empty
    engine::Ref<engine::GameObject> Headshotobj;  // the head-shot banner
    engine::Ref<engine::Text> AmmoCount;
    engine::Ref<engine::Text> AiRandomIndex;  // the number of the enemy under the crosshair
    engine::Ref<engine::Text> BonusCoinText;  // coins of the latest bonus hit
    engine::Ref<engine::Text> BonusCoinEarned;  // bonus coins of this level
    engine::Ref<engine::AudioSource> Othersoundsource;
    std::vector<std::string> Othersoundclips;  // interface sounds by index (9: bonus board)

    // --- what the level's population reads and writes ---
    engine::Ref<engine::Text> Targettext;  // kills " / " target
    engine::Ref<engine::GameObject> Chopperalertmessageobj;  // shown when one kill is left and a gunship comes
    std::vector<engine::Ref<AIproperties>> AllAIagents;  // the level's agents; each leaves when it leaves the map
    std::vector<engine::Ref<engine::GameObject>> AllAiplayers;  // the level's enemy agents, added on their first frame
    std::vector<int32_t> LevelHealthvalues;  // enemy health by career level number - 1
    std::vector<int32_t> ChallengeLevelHealthvalues;  // enemy health by challenge level number - 1

    // --- state ---
    bool IsShootClicked = false;  // the fire button is physically held
    bool AutoShoot = true;  // fire whenever the crosshair rests on a live enemy; cleared on creation
    bool isshot = false;  // the controls tutorial's fire step has been passed once

    /// Publishes this HUD in Obj.
    void awake() override;

    void ShowAmmoCount(int32_t currentAmmo, int32_t ammo);
    void ShowAiRandomIndex(int32_t index);
    void ShowBonusCoins(int32_t coins);
    void ShowBonusCoinsEarned();
    void BonusBoardSound();
    void Playothersoundsource(int32_t index);
    /// Requests fire (the automatic fire of the aiming ray, and the fire button through Shootnow).
    void Shoot();
    /// Withdraws the fire request.
    void StopShoot();

    static constexpr int32_t kBonusBoardSound = 9;

    // --- the controls: fire, zoom, crouch, jump, change rifle, medical kit, pause (UIcontrolControls.cpp) ---

    // Interface sounds, by their index in Othersoundclips.
    static constexpr int32_t kZoomOutSound = 0;
    static constexpr int32_t kZoomInSound = 1;
    static constexpr int32_t kLevelCompleteSound = 2;
    static constexpr int32_t kLevelFailSound = 3;
    static constexpr int32_t kResumePageSound = 4;
    static constexpr int32_t kCrouchSound = 5;
    static constexpr int32_t kStandSound = 6;
    static constexpr int32_t kCivilianHurtSound = 7;
    static constexpr int32_t kClickSound = 10;
    static constexpr int32_t kMedicalKitHealth = 50;

    engine::Ref<engine::GameObject> Allcontrols;  // every in-play control
    std::vector<engine::Ref<engine::GameObject>> Maincontrols;  // hidden during a team-battle respawn
    engine::Ref<engine::GameObject> Pauseset;
    engine::Ref<engine::GameObject> Mapset;  // the mini-map
    engine::Ref<engine::GameObject> SniperHelpObj;
    engine::Ref<engine::GameObject> ChangeGunBtn;
    engine::Ref<engine::GameObject> G_TargetHelp;
    engine::Ref<engine::Text> HealthPackCountTxt;
    engine::Ref<engine::Image> Healthvalue;  // fill amount: the health fraction
    engine::Ref<engine::Image> Hiteffect;  // the blood overlay
    std::string Bloodlevel1;  // its pictures: light wounds, and 30 health or less
    std::string Bloodlevel2;
    engine::Ref<engine::Image> Crouch_Img;
    std::string Standing_Sprite;  // shown while crouched: the button offers standing up
    std::string Crouch_Sprite;
    int32_t Resumecount = 0;  // deaths in this level in solo play
    bool Isresumepageopened = false;  // the resume page is showing; the team-battle clock stops meanwhile
    bool Isshown = false;  // a team-battle result has been shown
    float timervalue = 5.0f;  // set to 5 when the resume page opens
    bool Islevelended = false;  // the level has been won or lost: every later end request is refused

    void Shootnow();
    void Stopshootnow();
    void CheckZoomstatus();
    void CheckCrouchStatus();
    void CheckJumpfunc();
    void DisableJumpe();
    void ChangeGunClick();
    void HideSniperHelp();
    void HealthPackClick();
    void Showpauseset();
    void Hidepauseset();
    void ResumeBtnClick();
    void UpdateHealth(float addhealth);
    void ResumePlayer();
    void HealthKitUpdate();
    void Maincontrolstats(bool status);
    void CivilianHurtSound();

    // --- the first frame, the target and help pages, the team pop-up and respawn (UIcontrolSetup.cpp) ---

    std::vector<std::string> Allsniperscopes;  // the scope picture of each rifle index
    engine::Ref<engine::GameObject> Targetpage;  // the briefing; time stands still while it is open
    engine::Ref<engine::GameObject> HelpPage;
    engine::Ref<engine::GameObject> TargetSet;  // holds the kill counter
    engine::Ref<engine::GameObject> TimerSet;
    engine::Ref<engine::Text> TimerTxt;  // the team battle's clock
    engine::Ref<engine::GameObject> BonusCoinSet;
    engine::Ref<engine::GameObject> FreeWorldTargetPage_;
    engine::Ref<engine::GameObject> WaveMessageBar;
    engine::Ref<engine::Text> waveMsgText;
    engine::Ref<engine::Text> T_TargetHelpTxt;  // the objective hint beside G_TargetHelp
    engine::Ref<engine::AudioSource> Ambiencesource;
    engine::Ref<engine::GameObject> Teammodetargetset;  // the two teams' scores
    engine::Ref<engine::Text> TeamAkillscounttext;
    engine::Ref<engine::Text> TeamBkillscountext;
    engine::Ref<engine::GameObject> Teamtargetpopup;
    engine::Ref<engine::Text> TeamTargettext;
    engine::Ref<engine::Text> TeamUnlimitedtargettext;
    engine::Ref<engine::Text> Teamcapacity;
    engine::Ref<engine::Text> Totaltimervalue;
    engine::Ref<engine::GameObject> Playerrespawntimerset;
    engine::Ref<engine::Text> Playerrespawntext;
    engine::Ref<engine::Image> Playerrespawnimg;  // radial fill: the time left before the respawn
    engine::Ref<engine::GameObject> Tutorialref;  // the objects of the running tutorials, when there are any
    engine::Ref<engine::GameObject> controlstutorialref;

    void start() override;
    void Settarget();
    void ShowTargetPage();
    void CloseTargetPage();
    void ShowHelpPage();
    void HideHelpPage();
    void SetBonusTarget();
    void ShowSniperHelp();
    void ShowWaveCompleteMessage();
    void Showteammodetargetpopup();
    void Closeteamtargetpopup();
    /// The team battle's respawn countdown: five seconds of text and a shrinking ring, then the controls.
    engine::Coroutine Playerrespawn();
    void StartPlayerrespawn();
    void AutoShootBtnClick();
    /// The rate button of the pause page: the click sound, then the rate page.
    void RateUSClick();

    // --- the end of a level (UIcontrolResults.cpp, UIcontrolTeamResults.cpp) ---

    static constexpr int32_t kOutOfHealthMessage = 3;
    static constexpr int32_t kBonusLevelOf3 = 100;  // the bonus levels that stand in for levels 3 and 7
    static constexpr int32_t kBonusLevelOf7 = 200;

    std::vector<int32_t> LevelRewardvalues;  // coins for completing level n at n - 1
    std::vector<std::string> LevelfailMessages = {"You miss the target!", "You killed Wrong Enemie!",
                                                  "Time up!,You miss the target!", "Out of Health!",
                                                  "You killed civilian!"};
    int32_t Totalcareerlevels = 21;  // the last career level: nothing to skip to from there
    engine::Ref<engine::GameObject> Resumepageset;
    std::vector<engine::Ref<engine::GameObject>> ResumeBg;
    engine::Ref<engine::GameObject> Levelcompleteset;
    engine::Ref<engine::GameObject> Levelfailset;
    engine::Ref<engine::GameObject> LevelFailMessage;  // the bar that names the reason before the failed page
    engine::Ref<engine::GameObject> Loadingset;  // the loading screen; activating it loads Loadinganim.Levelname
    engine::Ref<engine::GameObject> LCStar1;
    engine::Ref<engine::GameObject> LCStar2;
    engine::Ref<engine::GameObject> LCStar3;
    engine::Ref<engine::GameObject> DoubleBonusBtn;  // the 2x bonus offer, shown only when there is a bonus
    engine::Ref<engine::GameObject> SkipBtn;  // the skip offer, shown only where a next career level exists
    engine::Ref<engine::Text> Totalkills;
    engine::Ref<engine::Text> Totalheadshots;
    engine::Ref<engine::Text> Totalreward;
    engine::Ref<engine::Text> LevelReward;
    engine::Ref<engine::Text> Nextbuttontext;
    engine::Ref<engine::Text> LevelFailMessagetext;
    engine::Ref<engine::Text> LcBonusCoins;
    engine::Ref<engine::Text> TotCoinsBonusLc;
    engine::Ref<engine::Text> LC_DefeatEnemiesCountTxt;
    engine::Ref<engine::Text> LC_FreeCiviliansCountTxt;
    std::vector<engine::Ref<engine::Text>> Totalcoinstext;

    void ShowLevelComplete();
    void ShowLevelFailMessage(int32_t index);
    void ShowLevelFail();
    void ShowLevelFailPage();
    void ShowResuemPage();
    void HideResumepage();
    void Resumegame();
    void Watchvideobuttonclicked();
    void NoThanksClick();
    void WatchvideDoubleBonusCoins();
    void LCRewardBtnClick();
    void WatchvideGetReward();
    void GotoUpgrade();
    void Gotohomenow();
    void GotoHome_Levelwin();
    void LFRetryBtnClick();
    void GotoHomeFromLevelFail();
    void LFSkipBtnClick();
    void RetryBtnClick();
    void MainMenuBtnClick();
    void GoHome();
    void HelpComplete();
    void DisEngageallAgents();
    void EnableEngageallAgents();
    void CheckCash();
    /// The stars a level earns with this much health left: above 60, 40 and 20 give three, two and one.
    static int32_t StarsFor(float hitpoints);
    /// The career level a level number stands for: a bonus level counts as the level it replaced.
    static int32_t CareerLevelOf(int32_t level);

    // Team-battle result banners and the score table.
    engine::Ref<engine::GameObject> Teamprelevelstatsset;
    engine::Ref<engine::GameObject> Prelevelvictorypage;
    engine::Ref<engine::GameObject> Preleveldefeatpage;
    engine::Ref<engine::GameObject> Teammodepage;
    engine::Ref<engine::Image> Teammodestatsimg;
    std::vector<std::string> Statsimgs;  // 0 victory, 1 defeat
    engine::Ref<engine::Text> Buttontext;
    engine::Ref<engine::GameObject> AIteameliminatedimg;
    engine::Ref<engine::GameObject> Playerteameliminatedimg;
    std::vector<engine::Ref<engine::GameObject>> Playerteammembers;  // agents of each side, in list order
    std::vector<engine::Ref<engine::GameObject>> AIteammembers;
    std::vector<engine::Ref<engine::Text>> Playerteammemberstext;
    std::vector<engine::Ref<engine::Text>> Playerkillcountext;
    std::vector<engine::Ref<engine::Text>> Playerdeathcountext;
    std::vector<engine::Ref<engine::Text>> AIPlayerteammemberstext;
    std::vector<engine::Ref<engine::Text>> AIPlayerkillcountext;
    std::vector<engine::Ref<engine::Text>> AIPlayerdeathcountext;
    engine::Ref<engine::Text> Totalplayerkillstext;
    engine::Ref<engine::Text> TotalAIplayerkillstext;

    void Showteamvictorypage();
    void Showteamdefeatpage();
    void Assigndetails();
    void Showteamvictorypagenow();
    void Showteamdefeatpagenow();
    void Clickedonvictorynextpage();

    static void registerType();
    static void registerControls(engine::TypeBuilder<UIcontrol>& type);
    static void registerSetup(engine::TypeBuilder<UIcontrol>& type);
    static void registerResults(engine::TypeBuilder<UIcontrol>& type);
    static void registerTeamResults(engine::TypeBuilder<UIcontrol>& type);

    /// The first caller ends the level; false (with a log line naming the request) for every later one.
    bool endLevel(const char* request);

private:
    /// Hides the enemies' bodies, freezes the agents and takes the controls away.
    void hideThePlay();
    /// Loads the menu through the loading screen; the level's bonus coins are gone.
    void leaveToMenu();
    /// The next career level's scene through the loading screen, after a skip.
    void skipToNextLevel();
    /// An unlocked bonus level: coins against the clock instead of the kill counter.
    static bool isBonusTarget();
    void showStars(int32_t stars);
    int32_t levelReward() const;
    void payOlderMission();
    bool canSkip() const;
    void showTeamResult(bool victory);
    void showTeamTable(bool victory);
    /// The agents in the level's list of agent set-ups, when the level has one.
    std::vector<engine::GameObject*> agentObjects() const;
    void fillScoreRows(const std::vector<engine::Ref<engine::GameObject>>& members,
                       const std::vector<engine::Ref<engine::Text>>& names,
                       const std::vector<engine::Ref<engine::Text>>& kills,
                       const std::vector<engine::Ref<engine::Text>>& deaths, size_t rows, int32_t& killSum) const;
    void stopAmbience();

    bool failPagePending_ = false;  // the failure bar has taken the latch and hands over to the failed page

    /// The per-level counters and requests start afresh with each level's HUD.
    void resetLevelState();
    void showHealthFill() const;
};

}  // namespace game
