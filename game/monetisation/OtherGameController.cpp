/*
 * Rotates a picture tile through the advert manager's lists and follows the link of the slot on
 * show. onEnable advances the saved position, checks the slot, sets the picture and starts the
 * pop-in tween; MGBtnClick checks the slot again and opens its link. Both rely on slotShowable,
 * which needs a live AdManager, a picture and a link at the same index. When a check in onEnable
 * fails, the tile deactivates itself.
 */
#include "game/monetisation/OtherGameController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/WebText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/state/SavedData.h"

namespace game {

bool OtherGameController::slotShowable(int32_t slot) const {
    const AdManager* ads = AdManager::instance.get();
    if (ads == nullptr || slot < 0) {
        return false;
    }
    // Negative slots were turned away above; cast to size_t they would become huge indexes. The
    // two lists may differ in length, so each is measured before it is read.
    const auto index = static_cast<size_t>(slot);
    // A slot without a link counts as one without a picture: nothing to follow.
    return index < ads->MgImgList.size() && !ads->MgImgList[index].empty() && index < ads->MgLinkToList.size() &&
           !ads->MgLinkToList[index].empty();
}

void OtherGameController::onEnable() {
    const AdManager* ads = AdManager::instance.get();
    const size_t slots = ads != nullptr ? ads->MgImgList.size() : 0;
    LogSystem::LogError("OtherGameController OnEnable mgimglist.count=" + std::to_string(slots));
    if (ads == nullptr || ads->MgImgLinkList.empty() || slots == 0) {
        gameObject().setActive(false);
        return;
    }
    // In 64 bits, and back to the first slot from anything outside the list (a damaged or huge saved index).
    int64_t next = static_cast<int64_t>(saved::getInt(kLastShownKey, -1)) + 1;
    // With 3 slots, a saved 2 gives 3 and wraps to 0. With nothing saved, the default -1 gives 0,
    // the first slot.
    if (next < 0 || next >= static_cast<int64_t>(slots)) {
        next = 0;
    }
    OtherGameIndex = static_cast<int32_t>(next);
    // Saved before the slot is checked, so a slot that cannot be shown is passed over next time
    // instead of holding up the rotation.
    saved::setInt(kLastShownKey, OtherGameIndex);
    if (!slotShowable(OtherGameIndex)) {
        gameObject().setActive(false);
        return;
    }
    if (OtherGameImage) {
        OtherGameImage->sprite = ads->MgImgList[static_cast<size_t>(OtherGameIndex)];
    }
    engine::GameObject& tile = gameObject();
    // Restores full size first, as an earlier tween cut short may have left the tile small, and
    // without a tween system this is the size it keeps.
    tile.transform().setLocalScale(engine::Vec3(1.0f));
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->cancel(tile);
        tweens->scaleFrom(tile, engine::Vec3(0.0f, 0.0f, 1.0f),
                          engine::TweenParams().withTime(1.0f).withDelay(0.3f).local().withEase("spring"));
    }
}

void OtherGameController::MGBtnClick() {
    // The lists belong to AdManager and may have changed since the tile appeared. This check also
    // covers the uses of AdManager::instance below, as it fails when there is none.
    if (!slotShowable(OtherGameIndex)) {
        return;
    }
    const std::string& link = AdManager::instance->MgLinkToList[static_cast<size_t>(OtherGameIndex)];
    LogSystem::Log("MGBtnClick url=" + engine::platform::networkTextForLog(link));
    links::open(world(), AdManager::instance->address(link));
    // The tile goes away whether or not the link could be opened; the result of links::open is not
    // looked at.
    Close();
}

void OtherGameController::Close() { gameObject().setActive(false); }

void OtherGameController::registerType() {
    engine::Registry::instance()
        .define<OtherGameController>("OtherGameController")
        .field("OtherGameImage", &OtherGameController::OtherGameImage)
        .field("OtherGameIndex", &OtherGameController::OtherGameIndex)
        .op("MGBtnClick", &OtherGameController::MGBtnClick)
        .op("Close", &OtherGameController::Close);
}

}  // namespace game
