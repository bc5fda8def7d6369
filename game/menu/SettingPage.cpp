/*
 * Turns the player's graphics and volume choices into live engine state and keeps them in the
 * saved data. Open pushes the saved values to the renderer, the audio system and the widgets; the
 * quality buttons and the slider then go the other way, applying a new value first and saving it
 * after. The static readers bring stored values into range, so other pages can use them without a
 * SettingPage instance. CheckSound works from a separate on/off text that start seeds.
 */
#include "game/menu/SettingPage.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/menu/MenuRequests.h"
#include "game/menu/RenderQuality.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

int32_t SettingPage::SavedQualityLevel() {
    // A missing key reads as high, and the clamp brings a stored number outside the known levels
    // back to a valid one.
    return RenderQuality::clampLevel(saved::getInt(kQualityKey, RenderQuality::kHigh));
}

void SettingPage::ApplyQualityLevel(engine::World& world, int32_t level) { RenderQuality::of(world).apply(level); }

float SettingPage::SavedVolume() {
    const float volume = saved::getFloat(kVolumeKey, 1.0f);
    // The finite test comes first because std::clamp passes NaN through unchanged. A saved 1.7
    // gives 1, a saved -0.2 gives 0, and NaN or infinity gives full volume.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

// The slider's moves reach the page from here, so the content only names the slider.
void SettingPage::awake() {
    if (engine::Slider* slider = SoundSlider.get()) {
        // The listener holds a Ref, not a bare this, so a slider that outlives the page finds the
        // Ref empty and does nothing.
        const engine::Ref<SettingPage> self(this);
        slider->onValueChanged.addListener([self](float) {
            if (self) {
                self->SoundSliderChange();
            }
        });
    }
}

// Seeds the switch that CheckSound reads; a choice already saved is left alone.
void SettingPage::start() { saved::setStringIfMissing(StoreManager::ISPLAYING_SOUND, "true"); }

void SettingPage::Open() {
    gameObject().setActive(true);
    saved::setIntIfMissing(kQualityKey, RenderQuality::kHigh);
    const int32_t level = SavedQualityLevel();
    ApplyQualityLevel(world(), level);
    highlightQuality(level);
    const float volume = SavedVolume();
    setVolume(volume);
    engine::Log::info("AudioLiestener volume={}", volume);
    if (engine::Slider* slider = SoundSlider.get()) {
        // Moving the handle silently keeps the listener added in awake from running
        // SoundSliderChange, which would save the volume again just because the page opened.
        slider->setValueWithoutNotify(volume);
    }
}

void SettingPage::Close() { gameObject().setActive(false); }

void SettingPage::ShowMenu() { menu::showMenuPage(); }

void SettingPage::BackBtnClick() { menu::settingsPageBack(); }

void SettingPage::Low_Quality() { chooseQuality(RenderQuality::kLow); }
void SettingPage::Medium_Quality() { chooseQuality(RenderQuality::kMedium); }
void SettingPage::High_Quality() { chooseQuality(RenderQuality::kHigh); }

// The three quality buttons share this path: mark the button, change the renderer, then store the
// level that the next Open reads back.
void SettingPage::chooseQuality(int32_t level) {
    highlightQuality(level);
    ApplyQualityLevel(world(), level);
    saved::setInt(kQualityKey, level);
}

void SettingPage::highlightQuality(int32_t level) {
    // Both colours are indexed below, so with fewer than two the buttons keep the look they have.
    if (QalitySpites.size() < 2) {
        return;
    }
    for (size_t i = 0; i < QualityImg.size(); ++i) {
        if (engine::Image* image = QualityImg[i].get()) {
            // With level 2, images 0 and 1 get the normal colour and image 2 the selected one.
            image->color = QalitySpites[static_cast<int32_t>(i) == level ? 1 : 0];
        }
    }
}

void SettingPage::SoundSliderChange() {
    const engine::Slider* slider = SoundSlider.get();
    if (slider == nullptr) {
        return;
    }
    const float volume = std::clamp(slider->value(), 0.0f, 1.0f);
    setVolume(volume);
    saved::setFloat(kVolumeKey, volume);
    engine::Log::info("AudioListener volume={}", volume);
}

void SettingPage::CheckSound() {
    engine::Log::info("checksounds");
    const std::string sound = saved::getString(StoreManager::ISPLAYING_SOUND);
    const size_t shown = sound == "true" ? 0 : 1;
    // Text other than "true" or "false" changes neither the volume nor the button.
    if (sound != "true" && sound != "false") {
        return;
    }
    // Only the live volume changes here. kVolumeKey keeps the slider's level, which the next Open
    // applies again.
    setVolume(sound == "true" ? 1.0f : 0.0f);
    if (SoundButton && shown < SoundSprite.size()) {
        SoundButton->sprite = SoundSprite[shown];
    }
}

void SettingPage::setVolume(float volume) {
    if (auto* audio = engine::AudioSystem::of(world())) {
        audio->setMasterVolume(volume);
    }
}

void SettingPage::registerType() {
    engine::Registry::instance()
        .define<SettingPage>("SettingPage")
        .field("QualityImg", &SettingPage::QualityImg)
        .field("QalitySpites", &SettingPage::QalitySpites)
        .field("SoundButton", &SettingPage::SoundButton)
        .field("SoundSprite", &SettingPage::SoundSprite)
        .field("SoundSlider", &SettingPage::SoundSlider)
        .op("Open", &SettingPage::Open)
        .op("Close", &SettingPage::Close)
        .op("ShowMenu", &SettingPage::ShowMenu)
        .op("Low_Quality", &SettingPage::Low_Quality)
        .op("Medium_Quality", &SettingPage::Medium_Quality)
        .op("High_Quality", &SettingPage::High_Quality)
        .op("SoundSliderChange", &SettingPage::SoundSliderChange)
        .op("CheckSound", &SettingPage::CheckSound)
        .op("BackBtnClick", &SettingPage::BackBtnClick);
}

}  // namespace game
