/*
 * Shows the levels in groups that slide sideways, locks those not yet reached, and carries the
 * chosen level on to the upgrade page. Open reads the progress of the current theme, then sets the
 * group, the arrows and the locks from it; switching theme changes the static key and runs Open
 * again. The choice is kept in the static CurrentLevel, which the HUD reads too. Selecting a level
 * loads nothing by itself: Delay later turns CurrentLevel into a scene name and starts the load,
 * so CurrentLevel and the mode flags must be set before it.
 */
#include "game/menu/LevelselectionPage.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/UIManager.h"
#include "game/menu/UiMoves.h"
#include "game/monetisation/AdManager.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

// Each theme keeps its progress under its own key. StoreManager::LEVELS_UNLOCK holds whichever of
// the two is in use, and code that reads progress goes through it.
const std::string kForest = "LEVELSUNLOCK_Forest";
const std::string kSnow = "LEVELSUNLOCK_Snow";

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

void buttonSound() {
    if (UIManager::Obj) {
        UIManager::Obj->PlayButtonSound();
    }
}

bool listed(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

engine::Ref<LevelselectionPage> LevelselectionPage::instance;
// Counted from 1, unlike the button and group lists, which count from 0.
int32_t LevelselectionPage::CurrentLevel = 1;
int32_t LevelselectionPage::unlokedlevelcount = 0;
int32_t LevelselectionPage::totallevels = 0;

void LevelselectionPage::awake() {
    instance = this;
    // Only a missing entry is written, so earlier progress survives and a new player starts with
    // level 1 open in both themes.
    saved::setIntIfMissing(kForest, 1);
    saved::setIntIfMissing(kSnow, 1);
    // The page always wakes in the forest theme; number and key are set as a pair and must stay
    // matched.
    StoreManager::ThemeType = 1;
    StoreManager::LEVELS_UNLOCK = kForest;
    // UIcontrol::start looks for this key when level 1 begins.
    saved::setInt("Help", 1);
    show(LvlHelpHand1, false);
    show(LvlHelpHand2, false);
}

int32_t LevelselectionPage::lastGroup() const {
    // An empty list gives 0 instead of -1. Open relies on this, since std::clamp needs an upper
    // bound no lower than the lower one.
    return std::max(0, static_cast<int32_t>(LvlsGroupsList.size()) - 1);
}

void LevelselectionPage::Open() {
    engine::Log::info("LevelSelectionHandler Open");
    gameObject().setActive(true);
    show(WarningPopup, false);
    instance = this;
    // These static target flags would otherwise carry over from the level played before.
    UIcontrol::isSerialAiTarget = false;
    UIcontrol::isKillAiWithinTime = false;
    UIcontrol::isAiNotToKill = false;
    if (TitleTxt) {
        TitleTxt->text = StoreManager::ThemeType == 1 ? "FOREST THEME" : "FORESTSNOW THEME";
    }
    if (UIcontrol::isCareerMode) {
        // A damaged store can hold anything: progress below level 1 reads as level 1.
        unlokedlevelcount = std::max(1, saved::getInt(StoreManager::LEVELS_UNLOCK, 1));
        if (AdManager::instance) {
            AdManager::instance->RunActions(AdManager::PageType::LvlSelection, unlokedlevelcount, 0);
        }
        engine::Log::info("unlokedlevelcount={}", unlokedlevelcount);
    }
    show(LvlHelpHand1, false);
    show(LvlHelpHand2, false);
    // The first hand is shown only to a player who has nothing beyond level 1 open.
    show(LvlHelpHand1, unlokedlevelcount == 1);
    // The highest open level is preselected, so the continue button works without a level being
    // clicked.
    CurrentLevel = unlokedlevelcount;
    // Five levels make a group, and the correction keeps a multiple of five in the group it ends.
    // Level 5 gives 1 - 1 = 0, level 6 gives 1 - 0 = 1, and level 10 gives 2 - 1 = 1.
    const int32_t g = unlokedlevelcount / 5 - (unlokedlevelcount % 5 == 0 ? 1 : 0);
    // Progress past the last level (a skip chain, a hand-edited store) still opens on a group that exists.
    currentGroupIndex = std::clamp(g, 0, lastGroup());
    engine::Log::info("------------------ current GroupIndex={}", currentGroupIndex);
    show(NextBtn, true);
    show(PrevBtn, true);
    if (currentGroupIndex == lastGroup()) {
        show(NextBtn, false);
    } else if (currentGroupIndex == 0) {
        show(PrevBtn, false);
    }
    // Needs currentGroupIndex, so it comes after the clamp.
    placeGroups();
    AssignLocks();
}

void LevelselectionPage::placeGroups() {
    engine::Tweens* tweens = engine::Tweens::current();
    for (size_t i = 0; i < LvlsGroupsList.size(); ++i) {
        engine::GameObject* group = LvlsGroupsList[i].get();
        if (group == nullptr) {
            continue;
        }
        if (tweens != nullptr) {
            // A slide still running would go on moving the group after it has been placed.
            tweens->cancel(*group);
        }
        const auto index = static_cast<int32_t>(i);
        // Earlier groups wait on the left, later ones on the right, and the current one sits at 0.
        // Only x changes; each group keeps its own y.
        const float x = index < currentGroupIndex ? -kGroupOffset : index > currentGroupIndex ? kGroupOffset : 0.0f;
        uimoves::place(*group, {x, uimoves::placeOf(*group).y});
    }
}

void LevelselectionPage::AssignLocks() {
    // Counts the empty entries too, so positions still match level numbers. ContinueBtnClick uses
    // it as its upper limit.
    totallevels = static_cast<int32_t>(AllLevels.size());
    for (int32_t i = 0; i < totallevels; ++i) {
        engine::GameObject* button = AllLevels[static_cast<size_t>(i)].get();
        if (button == nullptr) {
            continue;
        }
        for (const std::unique_ptr<engine::GameObject>& child : button->children()) {
            if (child->name() == "Lock") {
                // Index i stands for level i + 1. With three levels open, indexes 0 to 2 lose
                // their lock and index 3 onwards keeps it. Only a direct child named exactly
                // "Lock" is touched.
                child->setActive(i >= unlokedlevelcount);
            }
        }
    }
}

void LevelselectionPage::Close() {
    gameObject().setActive(false);
    show(WarningPopup, false);
}

// The group being left slides out at once; the new one follows half a slide later.
void LevelselectionPage::slide(int32_t from, float fromX, int32_t to) {
    const auto count = static_cast<int32_t>(LvlsGroupsList.size());
    engine::Tweens* tweens = engine::Tweens::current();
    const auto move = [&](int32_t index, float x, float delay) {
        // An index outside the list or an empty entry moves nothing, so callers needn't check
        // their neighbours.
        engine::GameObject* group = index >= 0 && index < count ? LvlsGroupsList[static_cast<size_t>(index)].get() : nullptr;
        if (group == nullptr) {
            return;
        }
        // On quick clicks a group may still be in motion. Its old tween is dropped so that two of
        // them don't pull it to different places.
        if (tweens != nullptr) {
            tweens->cancel(*group);
        }
        uimoves::moveTo(*group, {x, uimoves::placeOf(*group).y},
                        engine::TweenParams().withTime(AnimTime).withDelay(delay).withEase("linear"));
    };
    move(from, fromX, 0.0f);
    move(to, 0.0f, AnimTime * 0.5f);
}

void LevelselectionPage::NextBtnClick() {
    buttonSound();
    if (currentGroupIndex >= lastGroup()) {
        return;  // a held key or a double click past the last group
    }
    currentGroupIndex += 1;
    engine::Log::info("currentIndex={}", currentGroupIndex);
    // After a step forward there is always a group behind, so the back arrow can be shown without
    // a test.
    show(PrevBtn, true);
    if (currentGroupIndex >= lastGroup()) {
        show(NextBtn, false);
    }
    // The old group leaves to the left, where placeGroups would also put it, and the new one comes
    // in to the centre.
    slide(currentGroupIndex - 1, -kGroupOffset, currentGroupIndex);
}

void LevelselectionPage::PrevBtnClick() {
    buttonSound();
    if (currentGroupIndex <= 0) {
        return;
    }
    currentGroupIndex -= 1;
    show(NextBtn, true);
    engine::Log::info("CurrentIndex={}", currentGroupIndex);
    if (currentGroupIndex < 1) {
        show(PrevBtn, false);
    }
    // The mirror of NextBtnClick: the group being left goes to the right.
    slide(currentGroupIndex + 1, kGroupOffset, currentGroupIndex);
}

void LevelselectionPage::SelectLevel(int32_t Index) {
    engine::Log::info("unlokedlevelcount:==={}", unlokedlevelcount);
    engine::Log::info("Index:==={}", Index);
    buttonSound();
    // Index is the level number, from 1. With four levels open, 1 to 4 are accepted, while 0 and 5
    // do nothing beyond the sound and the log.
    if (Index > unlokedlevelcount || Index < 1) {
        return;
    }
    engine::Log::info("LOAD SCENE...{}", Index);
    if (AdManager::instance) {
        AdManager::instance->RunActions(AdManager::Actiontype::LvlSelection_Play);
    }
    CurrentLevel = Index;
    Continue();
}

void LevelselectionPage::ContinueBtnClick() {
    buttonSound();
    // The highest open level, but never past the last level on the page.
    if (totallevels > 0) {
        CurrentLevel = std::clamp(CurrentLevel, 1, totallevels);
    }
    Continue();
}

void LevelselectionPage::Continue() { ShowUpgradePage(); }

void LevelselectionPage::ShowUpgradePage() {
    if (UIManager::Obj) {
        UIManager::Obj->ShowUpgradePage();
    }
}

void LevelselectionPage::ShowMenu() {
    if (UIManager::Obj) {
        UIManager::Obj->ShowMenuPage();
    }
}

void LevelselectionPage::HomeBtnClick() {
    if (UIManager::Obj) {
        UIManager::Obj->ShowTitlePage();
    }
}

void LevelselectionPage::switchTheme(const std::string& key, int32_t theme) {
    buttonSound();
    // Key and number change before Open, which reads both for the title and the progress.
    StoreManager::LEVELS_UNLOCK = key;
    StoreManager::ThemeType = theme;
    Open();
}

void LevelselectionPage::ForestThemeClick() { switchTheme(kForest, 1); }

void LevelselectionPage::SnowThemeClick() { switchTheme(kSnow, 2); }

void LevelselectionPage::DownloadGame_1() { engine::Log::info("DownloadGame_1: no store address configured"); }

void LevelselectionPage::DownloadGame_2() { engine::Log::info("DownloadGame_2: no store address configured"); }

void LevelselectionPage::Delay() {
    // 0 means that no scene was found. It remains when the level is outside the lists, when its
    // Themes entry is itself 0, or when neither career nor challenge is on.
    int32_t theme = 0;
    if (UIcontrol::isCareerMode) {
        if (CurrentLevel >= 1 && CurrentLevel <= static_cast<int32_t>(Themes.size())) {
            // Career looks the theme up by position: level 1 uses entry 0.
            theme = Themes[static_cast<size_t>(CurrentLevel - 1)];
        }
    } else if (UIcontrol::isChallengeMode) {
        // Challenge searches two lists of level numbers instead; a level named in both takes theme
        // 1, as that list is asked first.
        theme = listed(ChallengeLevelForTheme1, CurrentLevel) ? 1 : listed(ChallengeLevelForTheme2, CurrentLevel) ? 2 : 0;
    }
    if (theme == 0) {
        engine::Log::warning("Delay: no scene for level {}", CurrentLevel);
        return;
    }
    // Theme 2 loads "Theme_2". The name must be in place before the load is started on the next
    // line.
    Loadinganim::Levelname = "Theme_" + std::to_string(theme);
    Loadinganim::StarLoadingOnObj();
}

void LevelselectionPage::registerType() {
    engine::Registry::instance()
        .define<LevelselectionPage>("LevelselectionPage")
        .field("AllLevels", &LevelselectionPage::AllLevels)
        .field("LvlsGroupsList", &LevelselectionPage::LvlsGroupsList)
        .field("NextBtn", &LevelselectionPage::NextBtn)
        .field("PrevBtn", &LevelselectionPage::PrevBtn)
        .field("currentGroupIndex", &LevelselectionPage::currentGroupIndex)
        .field("AnimTime", &LevelselectionPage::AnimTime)
        .field("TitleTxt", &LevelselectionPage::TitleTxt)
        .field("WarningPopup", &LevelselectionPage::WarningPopup)
        .field("LvlHelpHand1", &LevelselectionPage::LvlHelpHand1)
        .field("LvlHelpHand2", &LevelselectionPage::LvlHelpHand2)
        .field("Themes", &LevelselectionPage::Themes)
        .field("ChallengeLevelForTheme1", &LevelselectionPage::ChallengeLevelForTheme1)
        .field("ChallengeLevelForTheme2", &LevelselectionPage::ChallengeLevelForTheme2)
        .op("Open", &LevelselectionPage::Open)
        .op("Close", &LevelselectionPage::Close)
        .op("NextBtnClick", &LevelselectionPage::NextBtnClick)
        .op("PrevBtnClick", &LevelselectionPage::PrevBtnClick)
        .op("SelectLevel", &LevelselectionPage::SelectLevel)
        .op("ContinueBtnClick", &LevelselectionPage::ContinueBtnClick)
        .op("Continue", &LevelselectionPage::Continue)
        .op("ShowUpgradePage", &LevelselectionPage::ShowUpgradePage)
        .op("ShowMenu", &LevelselectionPage::ShowMenu)
        .op("HomeBtnClick", &LevelselectionPage::HomeBtnClick)
        .op("ForestThemeClick", &LevelselectionPage::ForestThemeClick)
        .op("SnowThemeClick", &LevelselectionPage::SnowThemeClick)
        .op("DownloadGame_1", &LevelselectionPage::DownloadGame_1)
        .op("DownloadGame_2", &LevelselectionPage::DownloadGame_2)
        .op("Delay", &LevelselectionPage::Delay)
        .op("AssignLocks", &LevelselectionPage::AssignLocks)
        .staticField("instance", &instance)
        .staticField("CurrentLevel", &CurrentLevel)
        .staticField("unlokedlevelcount", &unlokedlevelcount)
        .staticField("totallevels", &totallevels);
}

}  // namespace game
