// The end of a level: the complete page with its stars and reward, the failure bar and the failed page, the
// resume offer after a death, and the ways out (menu, retry, skip to the next level). A level ends once: the
// first of complete, fail or a team result takes the latch and every later request is logged and refused, so
// nothing is paid twice and no level is both won and lost.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/hud/HudAdverts.h"
#include "game/hud/InGameUIManager.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/menu/Upgradepage.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

using hudwidgets::setActive;
using hudwidgets::setText;

// In seconds: how long the failure bar is up before ShowLevelFail is invoked to open the failed
// page.
constexpr float kFailPageDelay = 0.2f;
constexpr float kHelpCompleteHomeDelay = 2.0f;
constexpr float kStarPopTime = 0.6f;
// Indexed by a star's position on the page, not by how many are lit, so it needs one entry for
// each of the three stars.
constexpr float kStarDelays[] = {0.2f, 0.3f, 0.4f};
constexpr int32_t kOlderMenuVideoCash = 1000;
constexpr int32_t kLastNightLevel = 19;  // odd levels up to here play at night
constexpr const char* kMenuScene = "Menu";

std::string ofTotal(int32_t count, int32_t total) { return std::to_string(count) + "/" + std::to_string(total); }

// The older mission pages keep their own cash.
void addOlderMenuCash(int32_t value) {
    // This balance lives under its own saved key, apart from the coins that StoreManager holds.
    saved::setInt(Upgradepage::Totalcash, saved::getInt(Upgradepage::Totalcash) + value);
}

// A save without this entry counts as having level 1 unlocked.
int32_t unlockedLevel() { return saved::getInt(StoreManager::LEVELS_UNLOCK, 1); }

// Both keys are written together so that they hold the same level; change the unlocked level
// through here rather than writing one key.
void writeUnlockedLevel(int32_t level) {
    saved::setInt(StoreManager::LEVELS_UNLOCK, level);
    saved::setInt(StoreManager::LEVELS_UNLOCK + "_Original", level);
}

}  // namespace

int32_t UIcontrol::CareerLevelOf(int32_t level) {
    // The bonus levels stand in for levels 3 and 7: progress and rewards follow the level they replaced.
    if (level == kBonusLevelOf3) {
        // Unlocking, rewards, the skip check and the next level all go through this mapping, so a
        // finished bonus level counts as level 3 and leads on to 4.
        return 3;
    }
    return level == kBonusLevelOf7 ? 7 : level;
}

// The limits are strict and are absolute hit points, not a share of full health: 61 earns three
// stars, exactly 60 earns two, and exactly 20 earns none.
int32_t UIcontrol::StarsFor(float hitpoints) {
    if (hitpoints > 60.0f) {
        return 3;
    }
    if (hitpoints > 40.0f) {
        return 2;
    }
    return hitpoints > 20.0f ? 1 : 0;
}

// Levels count from 1 and the table from 0, so level 3 reads entry 2, and so does the bonus level
// that stands in for it. A level outside the table is logged and pays 0 instead of reading past
// the end.
int32_t UIcontrol::levelReward() const {
    const int32_t level = CareerLevelOf(LevelselectionPage::CurrentLevel);
    if (level < 1 || level > static_cast<int32_t>(LevelRewardvalues.size())) {
        engine::Log::error("no reward for level {}", level);
        return 0;
    }
    return LevelRewardvalues[static_cast<size_t>(level - 1)];
}

// --- the latch and the common steps ---

bool UIcontrol::endLevel(const char* request) {
    // Returns true to one caller only. A caller must stop on false before it pays, counts or shows
    // anything.
    if (Islevelended) {
        engine::Log::warning("{}: the level has already ended", request);
        return false;
    }
    // Set before the resume page closes; with the latch taken and the page flag cleared, a reward
    // video that finishes late is refused by Resumegame.
    Islevelended = true;
    if (Isresumepageopened) {
        HideResumepage();
    }
    return true;
}

// The enemies are switched off and the controls hidden. ShowLevelFailMessage and the ShowLevelFail
// that follows it both call this, so it must stay harmless when run twice.
void UIcontrol::hideThePlay() {
    for (const auto& enemy : AllAiplayers) {
        setActive(enemy, false);
    }
    DisEngageallAgents();
    setActive(Allcontrols, false);
}

// Refreshes the coin labels from the store, so it has to come after any payment it is meant to
// show.
void UIcontrol::CheckCash() {
    const std::string coins = std::to_string(StoreManager::GET_COINS());
    for (const auto& text : Totalcoinstext) {
        setText(text, coins);
    }
}

void UIcontrol::stopAmbience() {
    if (Ambiencesource) {
        Ambiencesource->stop();
    }
}

// The common way out to the menu scene. The scene name is set before the loading page is switched
// on, so it is already in place when that page becomes active.
void UIcontrol::leaveToMenu() {
    Loadinganim::Levelname = kMenuScene;
    setActive(Loadingset, true);
    // Bonus coins not yet paid out are dropped here, so a payment based on them must happen before
    // leaving.
    TotalBonusCoins = 0;
}

// --- level complete ---

void UIcontrol::ShowLevelComplete() {
    // The latch is taken before anything else because the steps below add coins, rewards and
    // unlocked levels that must be granted once.
    if (!endLevel("ShowLevelComplete")) {
        return;
    }
    engine::Log::info("----- Show Level Complete");
    hudads::runAction(AdManager::Actiontype::Lvl_Win);
    // Puts the time scale back to 1 in case the level ended while paused.
    Hidepauseset();
    hideThePlay();
    // The flag is cleared directly rather than through Stopshootnow, so that ending a level with
    // the button held is not reported as the tutorial's fire step.
    IsShootClicked = false;
    StopShoot();
    setActive(Levelcompleteset, true);
    const playercontroller* soldier = playercontroller::Obj.get();
    // With no soldier the hit points count as 0, which gives no stars.
    const int32_t stars = StarsFor(soldier != nullptr ? soldier->hitpoints : 0.0f);
    const int32_t reward = levelReward();
    setText(Nextbuttontext, "NEXT");
    setText(LevelReward, std::to_string(reward));
    setText(LC_DefeatEnemiesCountTxt, ofTotal(Noofenemieskilled, Leveltarget));
    setText(LC_FreeCiviliansCountTxt, ofTotal(NoOfCiviliansSaved, CiviliansTarget));
    setText(LcBonusCoins, std::to_string(TotalBonusCoins));
    setActive(DoubleBonusBtn, TotalBonusCoins > 0);
    // Saved before runPage at the end, which reads the new total back.
    saved::setInt("TotalRewards", saved::getInt("TotalRewards") + reward);
    const int32_t level = CareerLevelOf(LevelselectionPage::CurrentLevel);
    // Only finishing the newest unlocked level moves progress: with 5 unlocked, winning 5 stores
    // 6, while replaying 3 changes nothing. Mission mode leaves the career untouched.
    if (isCareerMode && !Menupage::Missionmode && level >= unlockedLevel()) {
        writeUnlockedLevel(level + 1);
    }
    // Paid before CheckCash and the total on the page, so both show the balance with the reward
    // included.
    StoreManager::ADDCOINS(reward);
    showStars(stars);
    payOlderMission();
    Playothersoundsource(kLevelCompleteSound);
    stopAmbience();
    CheckCash();
    setText(TotCoinsBonusLc, std::to_string(StoreManager::GET_COINS()));
    hudads::runPage(AdManager::PageType::LCPage, LevelselectionPage::CurrentLevel, saved::getInt("TotalRewards"));
}

void UIcontrol::showStars(int32_t stars) {
    // Three stars light all three; fewer light them from the right. The others are switched off, so a page
    // that showed three before never shows a stale star.
    const engine::Ref<engine::GameObject> all[] = {LCStar1, LCStar2, LCStar3};
    engine::Tweens* tweens = engine::Tweens::current();
    for (int32_t i = 0; i < 3; ++i) {
        engine::GameObject* star = all[i].get();
        if (star == nullptr) {
            continue;
        }
        // With two stars the test is i >= 1, which lights LCStar2 and LCStar3; with none it is i
        // >= 3, which lights nothing.
        const bool lit = i >= 3 - stars;
        star->setActive(lit);
        // Without a tween system a lit star is still shown, just not animated.
        if (!lit || tweens == nullptr) {
            continue;
        }
        // scaleFrom grows the star towards its own scale, so an interrupted tween is stopped and
        // the scale put back to 1 first; otherwise the star could settle at a half-grown size.
        tweens->cancel(*star);
        star->transform().setLocalScale(engine::Vec3(1.0f));
        // The delay follows the position, so two lit stars appear after 0.3 and 0.4 seconds, not
        // 0.2 and 0.3.
        tweens->scaleFrom(*star, engine::Vec3(0.0f, 0.0f, 1.0f),
                          engine::TweenParams{}.withTime(kStarPopTime).withDelay(kStarDelays[i]).withEase("spring"));
    }
}

void UIcontrol::payOlderMission() {
    const std::string& missions = Upgradepage::Totalmissionsunlocked;
    // A mission pays once. With 2 stored, winning mission 2 stores 3 and pays; winning it again
    // finds 2 < 3 and returns.
    if (Levelselected < saved::getInt(missions)) {
        return;
    }
    saved::setInt(missions, saved::getInt(missions) + 1);
    // The unlock count has already gone up by this point, so a mission without a reward entry
    // still opens the next one. Levelselected indexes the table directly, unlike the career level
    // in levelReward, which is shifted by one.
    if (Levelselected < 0 || Levelselected >= static_cast<int32_t>(LevelRewardvalues.size())) {
        engine::Log::error("no older-menu cash for mission {}", Levelselected);
        return;
    }
    addOlderMenuCash(LevelRewardvalues[static_cast<size_t>(Levelselected)]);
}

void UIcontrol::WatchvideDoubleBonusCoins() {
    hudads::offerRewardVideo(*this, [](UIcontrol& hud) {
        // Read when the callback runs, not when the button is pressed: 40 bonus coins pay 80. The
        // payment and labels come before GotoUpgrade, because leaving zeroes TotalBonusCoins.
        const int32_t doubled = 2 * TotalBonusCoins;
        StoreManager::ADDCOINS(doubled);
        setText(hud.LcBonusCoins, std::to_string(doubled));
        setText(hud.TotCoinsBonusLc, std::to_string(StoreManager::GET_COINS()));
        hud.CheckCash();
        hud.GotoUpgrade();
    });
}

void UIcontrol::LCRewardBtnClick() {
    Playothersoundsource(kClickSound);
    hudads::offerRewardVideo(*this, [](UIcontrol& hud) {
        saved::setInt("TotalRewards", saved::getInt("TotalRewards") + hud.levelReward());
    });
}

void UIcontrol::WatchvideGetReward() {
    hudads::offerRewardVideo(*this, [](UIcontrol& hud) {
        addOlderMenuCash(kOlderMenuVideoCash);
        hud.CheckCash();
    });
}

// Despite the name, this takes the same exit to the menu scene as Gotohomenow, with a click sound
// added.
void UIcontrol::GotoUpgrade() {
    engine::Log::info("GotoUpgrade");
    Playothersoundsource(kClickSound);
    Gotohomenow();
}

// Leaves isFromIngame and the time scale as they are, whereas GotoHome_Levelwin goes through
// GoHome, which sets both.
void UIcontrol::Gotohomenow() { leaveToMenu(); }

void UIcontrol::GotoHome_Levelwin() { GoHome(); }

// --- level failed ---

void UIcontrol::ShowLevelFailMessage(int32_t index) {
    // Checked before the latch is taken, so a bad index is refused without ending the level and
    // leaving the player with no page.
    if (index < 0 || index >= static_cast<int32_t>(LevelfailMessages.size())) {
        engine::Log::error("ShowLevelFailMessage: no fail message {}", index);
        return;
    }
    if (!endLevel("ShowLevelFailMessage")) {
        return;
    }
    hudads::runAction(AdManager::Actiontype::Lvl_Fail);
    setActive(LevelFailMessage, true);
    setText(LevelFailMessagetext, LevelfailMessages[static_cast<size_t>(index)]);
    hideThePlay();
    // The time scale is back at 1 before the delayed call below is scheduled, so the wait does not
    // begin in a paused game.
    Hidepauseset();
    // The latch is already taken, so this flag is what lets the delayed ShowLevelFail through.
    failPagePending_ = true;
    invoke("ShowLevelFail", kFailPageDelay);
}

void UIcontrol::ShowLevelFail() {
    // The failure bar hands over to the page; any other request after the end is refused.
    if (!failPagePending_ && !endLevel("ShowLevelFail")) {
        return;
    }
    // Used up by the first call: a further ShowLevelFail finds the flag down, meets the latch and
    // is refused, so the page and its advert run once.
    failPagePending_ = false;
    Hidepauseset();
    hideThePlay();
    setActive(Levelfailset, true);
    // LFSkipBtnClick applies the same test, so the button and its action agree on when a skip is
    // possible.
    setActive(SkipBtn, canSkip());
    setText(Nextbuttontext, "RETRY");
    setText(Totalkills, std::to_string(Noofenemieskilled));
    setText(Totalheadshots, std::to_string(Noofheadshots));
    setText(Totalreward, "0");
    Playothersoundsource(kLevelFailSound);
    stopAmbience();
    CheckCash();
    hudads::runPage(AdManager::PageType::LFPage, LevelselectionPage::CurrentLevel, 0);
}

void UIcontrol::ShowLevelFailPage() {
    // Restored even if ShowLevelFail then refuses because the level has already ended.
    engine::Time::setScale(1.0f);
    ShowLevelFail();
}

bool UIcontrol::canSkip() const {
    // The last career level cannot be skipped: with a total of 20, level 19 qualifies and level 20
    // does not. A bonus level is judged by the level it replaced.
    return (isCareerMode || isChallengeMode) && CareerLevelOf(LevelselectionPage::CurrentLevel) < Totalcareerlevels;
}

void UIcontrol::LFRetryBtnClick() {
    Playothersoundsource(kClickSound);
    // This flag is the only thing that sets a retry apart from GotoHomeFromLevelFail; both load
    // the menu scene.
    InGameUIManager::isFromIngame = true;
    leaveToMenu();
}

void UIcontrol::GotoHomeFromLevelFail() {
    Playothersoundsource(kClickSound);
    InGameUIManager::isFromIngame = false;
    leaveToMenu();
}

void UIcontrol::LFSkipBtnClick() {
    Playothersoundsource(kClickSound);
    // Tested again here because this operation is registered by name and can be called without the
    // button being visible.
    if (!canSkip()) {
        engine::Log::warning("LFSkipBtnClick: there is no next level to skip to");
        return;
    }
    hudads::offerRewardVideo(*this, [](UIcontrol& hud) { hud.skipToNextLevel(); });
}

void UIcontrol::skipToNextLevel() {
    // Counted from the career level, so skipping the bonus level for 7 leads to 8.
    const int32_t next = CareerLevelOf(LevelselectionPage::CurrentLevel) + 1;
    // Progress is only ever raised here, and only in career mode; a challenge skip moves to the
    // next level without unlocking it.
    if (isCareerMode && unlockedLevel() < next) {
        writeUnlockedLevel(next);
    }
    LevelselectionPage::CurrentLevel = next;
    // Level 5 loads the night scene and level 6 the snow scene; level 21 is odd but past the
    // limit, so it is snow as well.
    Loadinganim::Levelname = (next % 2 == 1 && next <= kLastNightLevel) ? "NIGHT_SCENE1" : "SnowScene_Final";
    setActive(Loadingset, true);
    // Drops the bonus as leaveToMenu does; that method is not used here because it would replace
    // the scene name with the menu's.
    TotalBonusCoins = 0;
}

// --- pause panel, home and the tutorial's end ---

void UIcontrol::RetryBtnClick() {
    // A retry from the pause panel counts as a failed level: it takes the latch and opens the
    // failed page rather than restarting at once.
    Playothersoundsource(kClickSound);
    engine::Time::setScale(1.0f);
    ShowLevelFail();
}

void UIcontrol::MainMenuBtnClick() {
    Playothersoundsource(kClickSound);
    hudads::runAction(AdManager::Actiontype::Pause_Home);
    GoHome();
}

void UIcontrol::GoHome() {
    leaveToMenu();
    InGameUIManager::isFromIngame = false;
    // GoHome is reached from the pause panel, where the time scale is 0, and it must not stay
    // frozen after the level is left.
    engine::Time::setScale(1.0f);
}

// Borrows the failure bar for its text but does not take the latch, so no failed page or advert
// follows; GoHome runs after two seconds.
void UIcontrol::HelpComplete() {
    setActive(LevelFailMessage, true);
    setText(LevelFailMessagetext, "Help Completed...");
    invoke("GoHome", kHelpCompleteHomeDelay);
}

// --- resume after a death ---

void UIcontrol::ShowResuemPage() {
    // Only reads the latch. A death that can still be resumed has not ended the level, so endLevel
    // must stay available to a later result.
    if (Islevelended) {
        engine::Log::warning("ShowResuemPage: the level has already ended");
        return;
    }
    DisEngageallAgents();
    // All backgrounds go off before one is chosen, so one left on by an earlier death does not
    // show beneath it.
    for (const auto& background : ResumeBg) {
        setActive(background, false);
    }
    timervalue = 5.0f;
    // front() on an empty list is undefined, so that case is logged and the page opens without a
    // background.
    if (ResumeBg.empty()) {
        engine::Log::error("ShowResuemPage: the resume page has no background");
    } else {
        setActive(ResumeBg.front(), true);
    }
    setActive(Resumepageset, true);
    // Resumegame refuses to act unless this is set, and endLevel uses it to know that the page
    // needs closing.
    Isresumepageopened = true;
    Playothersoundsource(kResumePageSound);
}

// Closes the page and nothing more: the agents stay disengaged and the soldier stays dead until
// Resumegame restores them.
void UIcontrol::HideResumepage() {
    setActive(Resumepageset, false);
    Isresumepageopened = false;
}

void UIcontrol::Watchvideobuttonclicked() {
    hudads::offerRewardVideo(*this, [](UIcontrol& hud) { hud.Resumegame(); });
}

void UIcontrol::Resumegame() {
    // A video that closes after the level ended (or on a page already closed) brings nobody back.
    if (!Isresumepageopened || Islevelended) {
        engine::Log::warning("Resumegame: the resume page is not open");
        return;
    }
    // Clearing the page flag first means a second callback for the same death is turned away by
    // the check above.
    HideResumepage();
    EnableEngageallAgents();
    ResumePlayer();
}

// The page closes even if the level has already ended; in that case ShowLevelFailMessage is
// refused and shows no second result.
void UIcontrol::NoThanksClick() {
    HideResumepage();
    ShowLevelFailMessage(kOutOfHealthMessage);
}

// --- registration ---

void UIcontrol::registerResults(engine::TypeBuilder<UIcontrol>& type) {
    // ShowLevelFail and GoHome are also started through invoke by these same strings, so a renamed
    // entry must be changed at its invoke call too.
    type.field("LevelRewardvalues", &UIcontrol::LevelRewardvalues)
        .field("LevelfailMessages", &UIcontrol::LevelfailMessages)
        .field("Totalcareerlevels", &UIcontrol::Totalcareerlevels)
        .field("Isresumepageopened", &UIcontrol::Isresumepageopened)
        .field("Islevelended", &UIcontrol::Islevelended)
        .field("timervalue", &UIcontrol::timervalue)
        .field("Resumepageset", &UIcontrol::Resumepageset)
        .field("ResumeBg", &UIcontrol::ResumeBg)
        .field("Levelcompleteset", &UIcontrol::Levelcompleteset)
        .field("Levelfailset", &UIcontrol::Levelfailset)
        .field("LevelFailMessage", &UIcontrol::LevelFailMessage)
        .field("Loadingset", &UIcontrol::Loadingset)
        .field("LCStar1", &UIcontrol::LCStar1)
        .field("LCStar2", &UIcontrol::LCStar2)
        .field("LCStar3", &UIcontrol::LCStar3)
        .field("DoubleBonusBtn", &UIcontrol::DoubleBonusBtn)
        .field("SkipBtn", &UIcontrol::SkipBtn)
        .field("Totalkills", &UIcontrol::Totalkills)
        .field("Totalheadshots", &UIcontrol::Totalheadshots)
        .field("Totalreward", &UIcontrol::Totalreward)
        .field("LevelReward", &UIcontrol::LevelReward)
        .field("Nextbuttontext", &UIcontrol::Nextbuttontext)
        .field("LevelFailMessagetext", &UIcontrol::LevelFailMessagetext)
        .field("LcBonusCoins", &UIcontrol::LcBonusCoins)
        .field("TotCoinsBonusLc", &UIcontrol::TotCoinsBonusLc)
        .field("LC_DefeatEnemiesCountTxt", &UIcontrol::LC_DefeatEnemiesCountTxt)
        .field("LC_FreeCiviliansCountTxt", &UIcontrol::LC_FreeCiviliansCountTxt)
        .field("Totalcoinstext", &UIcontrol::Totalcoinstext)
        .op("ShowLevelComplete", &UIcontrol::ShowLevelComplete)
        .op("ShowLevelFailMessage", &UIcontrol::ShowLevelFailMessage)
        .op("ShowLevelFail", &UIcontrol::ShowLevelFail)
        .op("ShowLevelFailPage", &UIcontrol::ShowLevelFailPage)
        .op("ShowResuemPage", &UIcontrol::ShowResuemPage)
        .op("HideResumepage", &UIcontrol::HideResumepage)
        .op("Resumegame", &UIcontrol::Resumegame)
        .op("Watchvideobuttonclicked", &UIcontrol::Watchvideobuttonclicked)
        .op("NoThanksClick", &UIcontrol::NoThanksClick)
        .op("WatchvideDoubleBonusCoins", &UIcontrol::WatchvideDoubleBonusCoins)
        .op("LCRewardBtnClick", &UIcontrol::LCRewardBtnClick)
        .op("WatchvideGetReward", &UIcontrol::WatchvideGetReward)
        .op("GotoUpgrade", &UIcontrol::GotoUpgrade)
        .op("Gotohomenow", &UIcontrol::Gotohomenow)
        .op("GotoHome_Levelwin", &UIcontrol::GotoHome_Levelwin)
        .op("LFRetryBtnClick", &UIcontrol::LFRetryBtnClick)
        .op("GotoHomeFromLevelFail", &UIcontrol::GotoHomeFromLevelFail)
        .op("LFSkipBtnClick", &UIcontrol::LFSkipBtnClick)
        .op("RetryBtnClick", &UIcontrol::RetryBtnClick)
        .op("MainMenuBtnClick", &UIcontrol::MainMenuBtnClick)
        .op("GoHome", &UIcontrol::GoHome)
        .op("HelpComplete", &UIcontrol::HelpComplete)
        .op("DisEngageallAgents", &UIcontrol::DisEngageallAgents)
        .op("EnableEngageallAgents", &UIcontrol::EnableEngageallAgents)
        .op("CheckCash", &UIcontrol::CheckCash);
}

}  // namespace game
