/*
 * Fills a bar and its percentage text from frame time alone; update() stops working once the bar
 * is full, and Open() and Close() only switch the object.
 */
#include "game/hud/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace game {

void LoadingPage::update() {
    // The bar's own fill is the stop test, so without a Bar the text does not move either.
    if (!Bar || Bar->fillAmount >= 1.0f) {
        return;
    }
    // After 0.5 s the count is 37.5: the bar stands at 0.375 and the text, rounded up, at 38%.
    timervalue += world().time().deltaTime * 75.0f;
    Bar->fillAmount = std::clamp(timervalue / 100.0f, 0.0f, 1.0f);
    if (LoadingText) {
        const int percent = std::clamp(static_cast<int>(std::ceil(timervalue)), 0, 100);
        LoadingText->text = std::to_string(percent) + "%";
    }
}

void LoadingPage::Open() { gameObject().setActive(true); }

void LoadingPage::Close() { gameObject().setActive(false); }

void LoadingPage::registerType() {
    engine::Registry::instance()
        .define<LoadingPage>("LoadingPage")
        .field("Bar", &LoadingPage::Bar)
        .field("LoadingText", &LoadingPage::LoadingText)
        .field("timervalue", &LoadingPage::timervalue)
        .op("Open", &LoadingPage::Open)
        .op("Close", &LoadingPage::Close);
}

}  // namespace game
