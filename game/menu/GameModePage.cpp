/*
 * Turns a choice of mode into the static flags that the HUD and the level page read later. Open
 * clears those flags and works out the locks from saved progress; SelectGameMode then tests the
 * same lock results, so what is drawn and what is accepted agree. Career and challenge go on to
 * the level page, while the other two load the open map directly. Open must therefore run before a
 * choice is made, or the locks hold their default values.
 */
#include "game/menu/GameModePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/UIManager.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

const engine::EnumInfo& engine::EnumTraits<game::GameModePage::GamemodeType>::info() {
    // These numbers must match the order in GamemodeType, because SelectGameMode casts its index
    // straight to that type.
    static const EnumInfo types{"GamemodeType", {{"career", 0}, {"challenge", 1}, {"freeworld", 2}, {"teammode", 3}}};
    return types;
}

namespace game {

namespace {

const char* const kFreeRoamScene = "Theme_1";

void showLock(const engine::Ref<engine::GameObject>& lock, bool shown) {
    if (lock) {
        lock->setActive(shown);
    }
}

void openLevelSelection() {
    if (UIManager::Obj) {
        UIManager::Obj->ShowLevelSelectionPage();
    }
}

// One mode at a time: each choice sets its own flag and clears the others.
void setModeFlags(bool career, bool challenge, bool freeWorld, bool solo) {
    UIcontrol::isCareerMode = career;
    UIcontrol::isChallengeMode = challenge;
    UIcontrol::isFreeWorldMode = freeWorld;
    Menupage::IsSolomode = solo;
}

}  // namespace

engine::Ref<GameModePage> GameModePage::Obj;

void GameModePage::awake() { Obj = this; }

void GameModePage::Open() {
    gameObject().setActive(true);
    Obj = this;
    // No mode is chosen while the page is open, so a mode left from an earlier game can't linger.
    UIcontrol::isChallengeMode = false;
    UIcontrol::isFreeWorldMode = false;
    UIcontrol::isCareerMode = false;
    Menupage::IsSolomode = true;
    drawLocks();
}

// Every lock is drawn again from the saved progress, so a page reopened after a theme with less progress never
// shows a mode open that would refuse the player.
void GameModePage::drawLocks() {
    isChallengeUnlcok = false;
    isFreeworldUnlock = false;
    // LEVELS_UNLOCK is a key that changes with the theme, so the same player may see different
    // locks after switching themes.
    const int32_t career = saved::getInt(StoreManager::LEVELS_UNLOCK);
    const int32_t challenge = saved::getInt(StoreManager::LEVELS_CHALLENGING);
    isTeamModeUnlock = true;
    // The higher step is tested first. Career 5 with challenge 0 opens challenge only; career 7,
    // or career 2 with challenge 4, opens free world as well.
    if (career >= 7 || challenge >= 4) {
        isChallengeUnlcok = true;
        isFreeworldUnlock = true;
    } else if (career >= 4) {
        isChallengeUnlcok = true;
    }
    showLock(TeamModeLock, !isTeamModeUnlock);
    showLock(ChallengeLock, !isChallengeUnlcok);
    showLock(FreeWorldLock, !isFreeworldUnlock);
}

void GameModePage::Close() { gameObject().setActive(false); }

void GameModePage::SelectGameMode(int32_t Index) {
    if (UIManager::Obj) {
        UIManager::Obj->PlayButtonSound();
    }
    const bool allowed = Index == 0 || (Index == 1 && isChallengeUnlcok) || (Index == 2 && isFreeworldUnlock) ||
                         (Index == 3 && isTeamModeUnlock);
    // A locked mode is refused quietly, as a normal click; only an index outside 0 to 3 is worth a
    // warning.
    if (!allowed) {
        if (Index < 0 || Index > 3) {
            engine::Log::warning("SelectGameMode: no mode {}", Index);
        }
        return;
    }
    GameMode = static_cast<GamemodeType>(Index);
    // Solo is false for team battle alone. The flags are set before anything loads, because
    // UIcontrol::start branches on them in its first frame.
    setModeFlags(Index == 0, Index == 1, Index == 2, Index != 3);
    if (Index >= 2) {
        startFreeRoamLoad();
        return;
    }
    Close();
    openLevelSelection();
}

// Free world and team battle both play the open map: the loading page shows, then the map loads behind it.
void GameModePage::startFreeRoamLoad() {
    Close();
    Loadinganim::Levelname = "";
    if (UIManager::Obj) {
        UIManager::Obj->ShowLoadingPage();
    }
    // The scene name is filled in after the loading page is up and just before the load starts, so
    // keep these two lines in this order.
    Loadinganim::Levelname = kFreeRoamScene;
    Loadinganim::StarLoadingOnObj();
}

void GameModePage::BackBtnClick() {
    Close();
    if (UIManager::Obj) {
        UIManager::Obj->ShowTitlePage();
    }
    // Open left every mode flag false, so without this the title page would be reached with no
    // mode set.
    UIManager::setCareerSolo();
}

void GameModePage::registerType() {
    engine::Registry::instance()
        .define<GameModePage>("GameModePage")
        .field("GameMode", &GameModePage::GameMode)
        .field("ChallengeLock", &GameModePage::ChallengeLock)
        .field("FreeWorldLock", &GameModePage::FreeWorldLock)
        .field("TeamModeLock", &GameModePage::TeamModeLock)
        .field("isChallengeUnlcok", &GameModePage::isChallengeUnlcok)
        .field("isFreeworldUnlock", &GameModePage::isFreeworldUnlock)
        .field("isTeamModeUnlock", &GameModePage::isTeamModeUnlock)
        .op("Open", &GameModePage::Open)
        .op("Close", &GameModePage::Close)
        .op("SelectGameMode", &GameModePage::SelectGameMode)
        .op("BackBtnClick", &GameModePage::BackBtnClick)
        .staticField("Obj", &Obj);
}

}  // namespace game
