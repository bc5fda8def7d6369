// Settings: what a fresh install shows, the volume kept across menu loads, damaged saved values read back in
// range, the sensitivity step, and what each graphics level does to the renderer, now and in later scenes.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Render.h"
#include "engine/ui/Slider.h"
#include "game/menu/Checkslidervalue.h"
#include "game/menu/RenderQuality.h"
#include "game/menu/SettingPage.h"
#include "game/state/SavedData.h"
#include "tests/game/menu/PageFixture.h"

namespace game {
namespace {

// Opens the settings page in a test world and compares the saved store, the page's own widgets and
// the live audio or renderer state after each action. The page tests go through openPage, which
// builds and opens the page and steps one frame before anything is read. The damaged-value test
// needs no page: it installs a store of its own and calls the static readers. The quality tests
// apply a level straight to a small hand-built scene, and one then loads a further scene to see
// the level carried over.
class Settings : public testing::PageFixture {
protected:
    // The frame is stepped after Open so that anything the page leaves to its first frame has
    // happened before a test reads it. The reference is good only until the page's object is
    // destroyed.
    SettingPage& openPage() {
        auto& page = makePage<SettingPage>("SettingPage");
        page.Open();
        world.stepFrames(1);
        return page;
    }
    float masterVolume() { return engine::AudioSystem::of(world)->masterVolume(); }
    // The index is the number saved under kQualityKey: 0 is low and 2 is high. The colour is meant
    // to be compared with QalitySpites, where entry 1 marks the chosen level and entry 0 a level
    // that is not chosen.
    engine::Color qualityColour(const SettingPage& page, int i) { return page.QualityImg[i]->color; }
};

TEST_F(Settings, AFreshInstallShowsHighQualityAndFullVolume) {
    SettingPage& page = openPage();
    // The fallback of -1 is no valid level, so reading 2 shows that opening the page wrote the
    // key.
    EXPECT_EQ(saved::getInt(SettingPage::kQualityKey, -1), 2);
    EXPECT_EQ(saved::getString("IsPlayingSound"), "true");
    EXPECT_EQ(qualityColour(page, 2), page.QalitySpites[1]);
    EXPECT_EQ(qualityColour(page, 0), page.QalitySpites[0]);
    EXPECT_FLOAT_EQ(page.SoundSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(masterVolume(), 1.0f);
    EXPECT_EQ(RenderQuality::of(world).level(), RenderQuality::kHigh);
}

TEST_F(Settings, TheVolumeSetOnTheSliderIsKeptForTheNextMenu) {
    SettingPage& page = openPage();
    page.SoundSlider->setValue(0.35f);
    EXPECT_FLOAT_EQ(saved::getFloat(SettingPage::kVolumeKey), 0.35f);
    EXPECT_FLOAT_EQ(masterVolume(), 0.35f);

    // Full volume is put back first, so the 0.35 heard at the end can only have come from the
    // saved value and not from what the slider left in the audio system.
    engine::AudioSystem::of(world)->setMasterVolume(1.0f);  // a new start of the menu
    // From here on the first page reference points to a destroyed object, and only the second one
    // may be used.
    world.destroyImmediate(page.gameObject());
    SettingPage& again = openPage();
    EXPECT_FLOAT_EQ(again.SoundSlider->value(), 0.35f);
    EXPECT_FLOAT_EQ(masterVolume(), 0.35f);
}

TEST_F(Settings, QualityButtonsHighlightSaveAndApply) {
    SettingPage& page = openPage();
    // A fresh page stands on high, so this press has to do two things to the highlight: give image
    // 0 the chosen colour and take it away from image 2.
    press("SettingPage/Panel/LowBtn");
    EXPECT_EQ(saved::getInt(SettingPage::kQualityKey), 0);
    EXPECT_EQ(qualityColour(page, 0), page.QalitySpites[1]);
    EXPECT_EQ(qualityColour(page, 2), page.QalitySpites[0]);
    EXPECT_EQ(RenderQuality::of(world).level(), RenderQuality::kLow);
    press("SettingPage/Panel/MediumBtn");
    EXPECT_EQ(saved::getInt(SettingPage::kQualityKey), 1);
    EXPECT_EQ(RenderQuality::of(world).level(), RenderQuality::kMedium);
}

TEST(SavedSettings, DamagedValuesReadBackInRange) {
    engine::World world;  // only for the store's lifetime in this test
    auto prefs = engine::Prefs::inMemory();
    // The store is owned by the local pointer and only its raw address is handed over, so the test
    // must clear the current store before it ends.
    engine::Prefs::setCurrent(prefs.get());
    // Values outside 0 to 2 go to the nearer end: -3 reads as 0 and 7 as 2. What was stored is
    // printed on failure, since several inputs share one result.
    const std::pair<int32_t, int32_t> qualities[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (const auto& [stored, read] : qualities) {
        saved::setInt(SettingPage::kQualityKey, stored);
        EXPECT_EQ(SettingPage::SavedQualityLevel(), read) << stored;
    }
    // Volumes are held between 0 and 1. Not-a-number has no nearer end, so it gets a fixed answer,
    // the full volume that a fresh install also has.
    const std::pair<float, float> volumes[] = {
        {-1.0f, 0.0f}, {0.35f, 0.35f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& [stored, read] : volumes) {
        saved::setFloat(SettingPage::kVolumeKey, stored);
        EXPECT_FLOAT_EQ(SettingPage::SavedVolume(), read) << stored;
    }
    // Sensitivity steps run from 0 to 10, so 15 reads as 10 and -2 as 0.
    const std::pair<int32_t, int32_t> steps[] = {{-2, 0}, {4, 4}, {15, 10}};
    for (const auto& [stored, read] : steps) {
        saved::setInt("Sensitivityvalue", stored);
        EXPECT_EQ(Checkslidervalue::SavedStep(), read) << stored;
    }
    engine::Prefs::setCurrent(nullptr);
}

TEST_F(Settings, ASensitivityBetweenStepsSavesTheStepAbove) {
    saved::setInt("Sensitivityvalue", 6);
    engine::GameObject& object = world.createObject("Sensitivity");
    // The object stays inactive until Slidervalue is assigned, because the saved 6 is expected on
    // the slider as soon as the object is activated.
    object.setActive(false);
    auto* slider = object.addComponent<engine::Slider>();
    slider->maxValue = 10.0f;
    auto* sensitivity = object.addComponent<Checkslidervalue>();
    sensitivity->Slidervalue = slider;
    object.setActive(true);
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 6);
    EXPECT_FLOAT_EQ(slider->value(), 6.0f) << "the slider shows the saved step";
    // 3.2 lies between steps 3 and 4 and must be rounded up. Rounding to the nearest step would
    // save 3 and fail here.
    slider->setValue(3.2f);
    EXPECT_EQ(saved::getInt("Sensitivityvalue"), 4);
    EXPECT_EQ(Checkslidervalue::Sensitivityvalue, 4);
}

// A small scene of what quality changes: a camera with a short-drawn layer, a point light, the sun and a fire.
class QualityLevels : public testing::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        camera = world.createObject("Camera").addComponent<engine::Camera>();
        // Layer 9 has a distance of its own, which a level scales. The other layers are left at 0,
        // which means they follow the far plane and must still be 0 after any level.
        camera->layerCullDistances[9] = 70.0f;
        lamp = world.createObject("Lamp").addComponent<engine::Light>();
        lamp->type = engine::LightType::Point;
        sun = world.createObject("Sun").addComponent<engine::Light>();
        engine::GameObject& fireObject = world.createObject("Fire");
        // The object is never activated in this fixture, so the level also has to reach effects on
        // inactive objects.
        fireObject.setActive(false);  // a pooled effect, not playing yet
        fire = fireObject.addComponent<engine::ParticleSystem>();
        fire->maxParticles = 80;
        fire->burstCount = 10;
        fire->emissionRate = 40.0f;
    }
    engine::Camera* camera = nullptr;
    engine::Light* lamp = nullptr;
    engine::Light* sun = nullptr;
    engine::ParticleSystem* fire = nullptr;
};

TEST_F(QualityLevels, EachLevelSetsTheRendererAndHighRestoresTheScenesOwnValues) {
    struct Case {
        int32_t level;
        float farPlane;
        float layer9;
        bool lampOn;
        int32_t maxParticles;
        int32_t burst;
        float rate;
    };
    // Distances are scaled by 0.45 on low and 0.75 on medium: 1000 becomes 450 or 750, and 70
    // becomes 31.5 or 52.5. Particle numbers use 0.35 and 0.65: 80 becomes 28 or 52, and a burst
    // of 10 gives 3.5 or 6.5, kept as the whole numbers 4 and 7.
    const Case cases[] = {
        {RenderQuality::kLow, 450.0f, 31.5f, false, 28, 4, 14.0f},
        {RenderQuality::kMedium, 750.0f, 52.5f, true, 52, 7, 26.0f},
        {RenderQuality::kHigh, 1000.0f, 70.0f, true, 80, 10, 40.0f},
        {RenderQuality::kLow, 450.0f, 31.5f, false, 28, 4, 14.0f},  // again: no compounding
        {RenderQuality::kHigh, 1000.0f, 70.0f, true, 80, 10, 40.0f},
    };
    // The cases run in order on the same objects, so each level must be worked out from the
    // scene's original values. Medium taken from low's 28 particles would give about 18 instead of
    // 52.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SettingPage::ApplyQualityLevel(world, c.level);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.farPlane);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[9], c.layer9);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 0.0f) << "a layer that follows the far plane still does";
        EXPECT_EQ(lamp->enabled(), c.lampOn);
        EXPECT_TRUE(sun->enabled()) << "the sun is lit per vertex and stays";
        EXPECT_EQ(fire->maxParticles, c.maxParticles);
        EXPECT_EQ(fire->burstCount, c.burst);
        EXPECT_FLOAT_EQ(fire->emissionRate, c.rate);
    }
}

TEST_F(QualityLevels, ALightTheSceneTurnedOffStaysOffAtHigh) {
    // The lamp is off before any level is applied, so high has to bring back the state it found
    // and not simply switch every lamp on.
    lamp->setEnabled(false);
    SettingPage::ApplyQualityLevel(world, RenderQuality::kLow);
    SettingPage::ApplyQualityLevel(world, RenderQuality::kHigh);
    EXPECT_FALSE(lamp->enabled());
}

TEST_F(QualityLevels, ALevelHoldsForScenesLoadedLater) {
    SettingPage::ApplyQualityLevel(world, RenderQuality::kLow);
    // The scene is loaded after the level was set, so its fires and lights did not exist at the
    // time of that call.
    loadScene("Range");
    world.stepFrames(1);
    int fires = 0;
    for (const engine::ParticleSystem* particles : world.findObjectsOfType<engine::ParticleSystem>()) {
        if (particles->gameObject().name() == "Fire") {
            EXPECT_EQ(particles->maxParticles, 28) << "the range's fire of 80, thinned";
            ++fires;
        }
    }
    // Without this count the loop above would also pass in a scene that has no object named Fire.
    EXPECT_GT(fires, 0);
    for (const engine::Light* light : world.findObjectsOfType<engine::Light>()) {
        EXPECT_TRUE(light->type == engine::LightType::Directional || !light->enabled()) << light->gameObject().name();
    }
    const engine::RenderSettings* settings = engine::RenderSettings::current(world);
    ASSERT_NE(settings, nullptr);
    // The engine numbers its levels differently from the saved setting: low is saved as 0 but is
    // engine level 1.
    EXPECT_EQ(settings->qualityLevel, 1);
}

}  // namespace
}  // namespace game
