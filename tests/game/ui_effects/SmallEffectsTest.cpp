/*
 * Checks the small one-step effects: timed hiding, switching other objects on or off, random looks
 * and tips, and a canvas that follows its handler. Most tests fill in the component's fields first
 * and then activate the object, which triggers the effect. Random choices are repeated until the
 * set of results seen can be compared with the full list. The last test uses no scene: it creates
 * components through the type registry by name and compares their fields with the expected
 * defaults, so renaming a type or field, or changing a default, fails there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/ui_effects/Canvashandler.h"
#include "game/ui_effects/DestroyAfter.h"
#include "game/ui_effects/Enableobjectnow.h"
#include "game/ui_effects/FadeScreen.h"
#include "game/ui_effects/Getrandomtextures.h"
#include "game/ui_effects/MoveTweenAnim.h"
#include "game/ui_effects/RandomTipHandler.h"
#include "tests/game/ui_effects/UiEffectsFixture.h"

namespace game {
namespace {

class SmallEffectsTest : public testing::UiEffectsFixture {};

TEST_F(SmallEffectsTest, DestroyAfterPutsItsObjectAwayAfterItsDelay) {
    engine::GameObject& puff = sceneObject("Puff");
    puff.addComponent<DestroyAfter>();
    puff.setActive(true);
    // destroyAfter is left at its default of 0.15 s, so the two steps look at 0.1 s, before it is
    // due, and at 0.2 s, after it.
    world.stepSeconds(0.1f);
    EXPECT_TRUE(puff.activeSelf());
    world.stepSeconds(0.1f);
    EXPECT_FALSE(puff.activeSelf());
    EXPECT_NE(world.findPath("Puff"), nullptr) << "deactivated, not destroyed";
}

TEST_F(SmallEffectsTest, CreatedObjectsSwitchTheirThemeOnAndTheirArrowOff) {
    engine::GameObject& theme = sceneObject("Theme");
    engine::GameObject& arrow = sceneObject("Arrow");
    // The arrow is switched on first; otherwise finding it inactive later would prove nothing.
    arrow.setActive(true);
    engine::GameObject& holder = sceneObject("Holder");
    holder.addComponent<Enableobjectnow>()->MainTheme = &theme;
    holder.addComponent<FadeScreen>()->Arrow = &arrow;
    holder.setActive(true);
    // No frame is stepped before these checks, so both effects must act while the holder is being
    // activated.
    EXPECT_TRUE(theme.activeSelf());
    EXPECT_FALSE(arrow.activeSelf());

    // Without references nothing happens and nothing breaks.
    engine::GameObject& bare = sceneObject("Bare");
    bare.addComponent<Enableobjectnow>();
    bare.addComponent<FadeScreen>();
    bare.setActive(true);
    world.stepFrames(1);
    EXPECT_TRUE(bare.activeSelf());
}

TEST_F(SmallEffectsTest, GetrandomtexturesPicksOneOfItsLooksAndLeavesTheModelAloneWithoutAny) {
    const std::vector<engine::Color> looks = {{0.2f, 0.3f, 0.1f, 1.0f}, {0.5f, 0.4f, 0.3f, 1.0f},
                                              {0.1f, 0.1f, 0.1f, 1.0f}};
    std::set<int> seen;
    // A new soldier is made each time, as this checks one pick per object. With three equally
    // likely looks, the chance that 30 picks miss one of them is about 3 * (2/3)^30, or 1 in
    // 60000.
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& soldier = sceneObject("Soldier");
        auto* body = soldier.addComponent<engine::MeshRenderer>();
        auto* pick = soldier.addComponent<Getrandomtextures>();
        pick->Objtoassignmat = body;
        pick->Allmat = looks;
        soldier.setActive(true);
        world.stepFrames(1);
        const auto found = std::find(looks.begin(), looks.end(), body->color);
        // Stops here if the colour is not in the list, because the index computed from end() would
        // be counted as a further look.
        ASSERT_NE(found, looks.end());
        seen.insert(static_cast<int>(found - looks.begin()));
    }
    EXPECT_EQ(seen.size(), looks.size()) << "every look turns up";

    engine::GameObject& plain = sceneObject("Plain");
    auto* body = plain.addComponent<engine::MeshRenderer>();
    // Allmat stays empty, so there is nothing to pick from and the renderer must keep the colour
    // it had.
    plain.addComponent<Getrandomtextures>()->Objtoassignmat = body;
    const engine::Color before = body->color;
    plain.setActive(true);
    world.stepFrames(1);
    EXPECT_EQ(body->color, before);
}

TEST_F(SmallEffectsTest, RandomTipHandlerShowsATipOfItsListOnEachShowing) {
    // shown is the exact set of texts expected over all showings: a tip that never turns up fails
    // the comparison just as an unexpected text does.
    struct Case {
        std::vector<std::string> tips;
        std::set<std::string> shown;
    };
    const Case cases[] = {
        {{"Aim for the head"}, {"TIP : Aim for the head"}},
        {{"Hold still", "Reload behind cover"}, {"TIP : Hold still", "TIP : Reload behind cover"}},
        {{}, {"Loading"}},
    };
    for (const Case& c : cases) {
        engine::GameObject& tip = element("Tip");
        tip.addComponent<engine::Text>()->text = "Loading";
        tip.addComponent<RandomTipHandler>()->TipTxts = c.tips;
        std::set<std::string> shown;
        // The same object is shown 20 times, so the prefix must be put before a fresh tip each
        // time; adding it to the current text would give \"TIP : TIP : \". With two equally likely
        // tips, one stays unseen in about 2 of 2^20 runs.
        for (int i = 0; i < 20; ++i) {
            tip.setActive(true);
            shown.insert(tip.getComponent<engine::Text>()->text);
            tip.setActive(false);
        }
        // With an empty list the set holds only \"Loading\", meaning the text already there was
        // left untouched.
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SmallEffectsTest, CanvashandlerSwitchesItsCanvasWithItself) {
    engine::GameObject& page = sceneObject("Page");
    auto* canvas = page.addComponent<engine::Canvas>();
    auto* handler = page.addComponent<Canvashandler>();
    page.setActive(true);
    EXPECT_TRUE(canvas->enabled());
    // Only the handler component is disabled while the page stays active, so the canvas can have
    // changed only through the handler.
    handler->setEnabled(false);
    EXPECT_FALSE(canvas->enabled()) << "a hidden page is not laid out, drawn or hit-tested";
    handler->setEnabled(true);
    EXPECT_TRUE(canvas->enabled());
    page.setActive(false);
    page.setActive(true);
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(SmallEffectsTest, SceneFilesReachEveryEffectWithItsDefaults) {
    // One expected default: the registered type name, the field name and the value a newly created
    // component must hold. The literal decides what kind of Value is stored, so a float field
    // needs 0.0f and an int field 0.
    struct Default {
        const char* type;
        const char* field;
        engine::Value value;
    };
    const Default defaults[] = {
        {"LoopScaleAnim", "_xx", 1.1f},        {"LoopScaleAnim", "_time", 0.5f},
        {"LoopScaleAnim", "_easetype", std::string("linear")},
        {"LoopScaleTweenAnim", "_yy", 1.1f},   {"LoopScaleTweenAnim", "_delay", 0.0f},
        {"ScaleTweenAnim", "AnimTime", 0.5f},  {"ScaleTweenAnim", "tweenType", std::string("spring")},
        {"ScaleTweenAnim", "DefaultScaleValue", engine::Vec3(1.0f)},
        {"ScaleTweenAnim", "IsAnimOncePerSceneActive", false},
        {"MoveTweenAnim", "defaultValue", 1000.0f}, {"MoveTweenAnim", "tweenType", std::string("spring")},
        {"MoveTweenAnim", "moveTime", 0.5f},   {"MoveEffectHandler", "defaultValue", 1500.0f},
        {"MoveEffectHandlerGun", "defaultValue", 1500.0f}, {"ArrowAnim", "defaultValue", 1500.0f},
        {"Disableit", "Timedelay", 0.15f},     {"DestroyAfter", "destroyAfter", 0.15f},
        {"FadeEffectHandler", "_fademode", 0}, {"Buttonanim", "delayvalue", 0.0f},
    };
    for (const Default& d : defaults) {
        const engine::TypeInfo* type = engine::Registry::instance().find(d.type);
        // These are ASSERTs because each result is used by the next step: the type to reach its
        // factory, the factory to make the component, the field to read from it. The streamed
        // names tell which row failed.
        ASSERT_NE(type, nullptr) << d.type;
        ASSERT_TRUE(type->create) << d.type;
        const auto made = type->create();
        const engine::FieldInfo* field = type->findField(d.field);
        ASSERT_NE(field, nullptr) << d.type << "." << d.field;
        EXPECT_EQ(field->get(*made), d.value) << d.type << "." << d.field;
    }
    // For these types only the registration is checked: a type missing from the registry could not
    // be found by its name.
    for (const char* name : {"ButtonEffect", "UIButtonClickAnimation", "FadeScreen", "Getrandomtextures",
                             "Enableobjectnow", "RandomTipHandler", "Canvashandler", "ButtonAnimation"}) {
        EXPECT_NE(engine::Registry::instance().find(name), nullptr) << name;
    }
    // Reads an enum field of a new component as a plain number, or gives -1 if the field holds
    // some other kind of value. The type and field must exist, as both lookups are used directly;
    // the types passed below were already found by the loop over defaults.
    const auto enumDefault = [](const char* type, const char* field) {
        const engine::TypeInfo* info = engine::Registry::instance().find(type);
        const engine::Value v = info->findField(field)->get(*info->create());
        const auto* e = v.as<engine::EnumValue>();
        return e != nullptr ? e->value : -1;
    };
    EXPECT_EQ(enumDefault("LoopScaleAnim", "_looptype"), static_cast<int>(engine::LoopType::PingPong));
    EXPECT_EQ(enumDefault("LoopScaleTweenAnim", "_looptype"), static_cast<int>(engine::LoopType::PingPong));
    EXPECT_EQ(enumDefault("MoveEffectHandler", "_moveMode"), static_cast<int>(eMOVE_MODE::Up));
}

}  // namespace
}  // namespace game
