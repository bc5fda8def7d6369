/*
 * Replays the title page's entrance on each Open and clears mission flags that outlive the page.
 * Open starts a tween on each assigned element, activates the page, resets three UIcontrol
 * statics, then reports the menu to the ad manager if there is one. Close only deactivates the
 * object, so an entrance cut short is put right by the next Open, which cancels the old tweens
 * before starting new ones.
 */
#include "game/menu/MenuPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/UiMoves.h"
#include "game/monetisation/AdManager.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

const char* const kTeamLevelKey = "Storeteammodelevel";

void popIn(engine::Tweens& tweens, const engine::Ref<engine::GameObject>& object, float delay) {
    if (!object) {
        return;
    }
    tweens.cancel(*object);
    // A cancelled tween can leave the element part-grown. scaleFrom is given only a start value
    // and ends at the scale it finds, so full size is restored first.
    object->transform().setLocalScale(engine::Vec3(1.0f));
    tweens.scaleFrom(*object, engine::Vec3(0.0f, 0.0f, 1.0f),
                     engine::TweenParams().withTime(0.5f).withDelay(delay).local().withEase("spring"));
}

// The rest place is the one the element was authored at, learnt the first time the page opens.
void riseIn(engine::Tweens& tweens, const engine::Ref<engine::GameObject>& object, engine::Vec2& rest, bool& known,
            float delay) {
    if (!object) {
        return;
    }
    tweens.cancel(*object);
    // Read once only: on a later opening a cancelled rise may have left the element short of its
    // place, and reading again would make that the new rest.
    if (!known) {
        rest = uimoves::placeOf(*object);
        known = true;
    }
    uimoves::moveFrom(*object, rest + engine::Vec2(0.0f, -200.0f), rest,
                      engine::TweenParams().withTime(0.5f).withDelay(delay).withEase("spring"));
}

}  // namespace

// Only fills in a missing value, so a team level already saved is kept.
void MenuPage::start() { saved::setIntIfMissing(kTeamLevelKey, 1); }

void MenuPage::Open() {
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        popIn(*tweens, Title, 0.0f);
        riseIn(*tweens, MoreGamesBtn, rest_[0], restKnown_[0], 0.2f);
        riseIn(*tweens, RateUsBtn, rest_[1], restKnown_[1], 0.3f);
        riseIn(*tweens, PlayBtn, rest_[2], restKnown_[2], 0.4f);
        popIn(*tweens, SettingsBtn, 0.4f);
        popIn(*tweens, TotalCoinsBtn, 0.5f);
    }
    gameObject().setActive(true);
    UIcontrol::isSerialAiTarget = false;
    UIcontrol::isKillAiWithinTime = false;
    UIcontrol::isAiNotToKill = false;
    if (AdManager::instance) {
        AdManager::instance->RunActions(AdManager::PageType::Menu, saved::getInt(StoreManager::LEVELS_UNLOCK, 1), 0);
    }
}

void MenuPage::Close() { gameObject().setActive(false); }

void MenuPage::registerType() {
    engine::Registry::instance()
        .define<MenuPage>("MenuPage")
        .field("Title", &MenuPage::Title)
        .field("MoreGamesBtn", &MenuPage::MoreGamesBtn)
        .field("RateUsBtn", &MenuPage::RateUsBtn)
        .field("PlayBtn", &MenuPage::PlayBtn)
        .field("SettingsBtn", &MenuPage::SettingsBtn)
        .field("TotalCoinsBtn", &MenuPage::TotalCoinsBtn)
        .op("Open", &MenuPage::Open)
        .op("Close", &MenuPage::Close);
}

}  // namespace game
