#pragma once
// The menu's settings page: the master volume slider, the three graphics levels and (on its own slider, see
// Checkslidervalue) the look sensitivity. Saved values are read back clamped to their ranges, and a run that has
// never chosen a graphics level plays at high.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Render.h"

namespace engine {
class Image;
class Slider;
class World;
}  // namespace engine

namespace game {

class SettingPage : public engine::Component {
public:
    static constexpr const char* kQualityKey = "QualitySettings";
    static constexpr const char* kVolumeKey = "soundVolume";

    std::vector<engine::Ref<engine::Image>> QualityImg;  // low, medium, high
    // The quality buttons' looks (normal, selected), as colours: the game draws its interface from shapes.
    std::vector<engine::Color> QalitySpites{engine::Color{0.16f, 0.19f, 0.22f, 1.0f},
                                            engine::Color{0.95f, 0.62f, 0.12f, 1.0f}};
    engine::Ref<engine::Image> SoundButton;
    std::vector<std::string> SoundSprite;  // sound on, sound off
    engine::Ref<engine::Slider> SoundSlider;

    void awake() override;
    void start() override;

    void Open();
    void Close();
    void ShowMenu();
    void Low_Quality();
    void Medium_Quality();
    void High_Quality();
    void SoundSliderChange();
    void CheckSound();
    /// BACK: the page manager returns to the page that opened settings.
    void BackBtnClick();

    /// The saved graphics level, 0..2; high when none was saved.
    static int32_t SavedQualityLevel();
    /// Puts the world's renderer at `level` for the rest of the run.
    static void ApplyQualityLevel(engine::World& world, int32_t level);
    /// The saved master volume, 0..1; full when none was saved.
    static float SavedVolume();

    static void registerType();

private:
    void chooseQuality(int32_t level);
    void highlightQuality(int32_t level);
    void setVolume(float volume);
};

}  // namespace game
