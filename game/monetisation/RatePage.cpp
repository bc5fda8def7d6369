/*
 * Runs the rating prompt: the player picks stars, the choice decides which button appears, and
 * either button records the rating, tells the listeners and closes the page. Listeners live in a
 * static map outside the page, so buttons can subscribe whether or not a page exists. The page
 * hides itself on awake and is reached through instance.
 */
#include "game/monetisation/RatePage.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpMotion.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<RatePage> RatePage::instance;

namespace {

// Built on first use, so a subscription made during static initialisation still finds a
// constructed map.
std::map<int, RatePage::RateSuccessCheck>& rateListeners() {
    static std::map<int, RatePage::RateSuccessCheck> listeners;
    return listeners;
}
int lastListener = 0;

}  // namespace

int RatePage::subscribeRateSuccess(RateSuccessCheck listener) {
    // Incremented before use, so the first identifier is 1. Identifiers rise, so the map calls
    // listeners in the order they subscribed.
    rateListeners().emplace(++lastListener, std::move(listener));
    return lastListener;
}

void RatePage::unsubscribeRateSuccess(int id) { rateListeners().erase(id); }

void RatePage::raiseRateSuccess() {
    // Erasing from the map while walking it could invalidate the iterator. Because a copy is
    // walked, a listener removed during the round is still called in that round.
    const auto listeners = rateListeners();  // a listener may unsubscribe
    for (const auto& [id, listener] : listeners) {
        if (listener) {
            listener();
        }
    }
}

void RatePage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void RatePage::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void RatePage::Open() {
    gameObject().setActive(true);
    // Clears the stars and both buttons left from an earlier opening, so neither button shows
    // until a star is clicked.
    for (const auto& star : FillStars) {
        popupmotion::setActive(star, false);
    }
    popupmotion::setActive(RateBtn, false);
    popupmotion::setActive(ThankYouBtn, false);
    popupmotion::slideIn(PopUp, engine::Vec2(0.0f, 1000.0f));
}

void RatePage::StarClick(int32_t StarCount) {
    // Values outside the range are pulled in: 0 counts as 1 and 9 as 5. The loop below also stops
    // at the end of FillStars if fewer stars are configured.
    const int32_t stars = std::clamp<int32_t>(StarCount, 1, 5);
    popupmotion::setActive(RateBtn, false);
    popupmotion::setActive(ThankYouBtn, false);
    for (size_t i = 0; i < FillStars.size() && i < static_cast<size_t>(stars); ++i) {
        popupmotion::setActive(FillStars[i], true);  // stars already lit stay lit
    }
    // 4 or 5 stars bring up RateBtn, 1 to 3 ThankYouBtn. Both were hidden above, so a changed
    // choice does not leave the two showing together.
    popupmotion::setActive(stars >= 4 ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
    // Stored before the listeners run and whether or not the store opens, so RateBtnHandler finds
    // the flag at its next start.
    saved::setString(kRatedKey, "true");
    links::open(world(), "market://details?id=" + links::applicationIdentifier(world()));
    raiseRateSuccess();
    Close();
}

void RatePage::ThankYouClick() {
    // Uses the same key as RateClick, so a low rating also counts as rated, but no store page is
    // opened.
    saved::setString(kRatedKey, "true");
    raiseRateSuccess();
    Close();
}

void RatePage::Close() { gameObject().setActive(false); }

void RatePage::registerType() {
    engine::Registry::instance()
        .define<RatePage>("RatePage")
        .field("PopUp", &RatePage::PopUp)
        .field("FillStars", &RatePage::FillStars)
        .field("RateBtn", &RatePage::RateBtn)
        .field("ThankYouBtn", &RatePage::ThankYouBtn)
        .field("Desc", &RatePage::Desc)
        .op("Open", &RatePage::Open)
        .op("StarClick", &RatePage::StarClick)
        .op("RateClick", &RatePage::RateClick)
        .op("ThankYouClick", &RatePage::ThankYouClick)
        .op("Close", &RatePage::Close)
        .staticField("instance", &instance);
}

}  // namespace game
