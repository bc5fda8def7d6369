/*
 * Carries one balloon from its first frame to its removal. start() picks the path: with a target
 * it takes a colour and rises, without one it drifts sideways. The end of the rise calls
 * Createballoon by name, and a hit can call the same operation from outside. ShowBalloonEffect has
 * to come before that, while the balloon's position and colour are still there to copy.
 * Createballoon asks the spawner for a successor and removes this balloon, with gone_ letting it
 * through once.
 */
#include "game/enemies/targets/MoveObject.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/tween/Tweens.h"
#include "game/common/EffectTemplates.h"
#include "game/enemies/targets/CreateBaloon.h"

namespace game {

namespace {

constexpr float kRiseTime = 8.0f;
constexpr float kDriftTime = 1.0f;

// The order is the index that tempNo and colourOf use. The size comes from kColourCount, so a new
// row needs that constant raised too, or the table does not compile.
constexpr std::array<engine::Color, MoveObject::kColourCount> kColours{{
    {1.0f, 0.0f, 0.0f, 1.0f},    // red
    {0.0f, 0.0f, 1.0f, 1.0f},    // blue
    {0.0f, 1.0f, 0.0f, 1.0f},    // green
    {0.5f, 0.5f, 0.5f, 1.0f},    // grey
    {0.0f, 1.0f, 1.0f, 1.0f},    // cyan
    {1.0f, 0.92f, 0.016f, 1.0f}, // yellow
}};

// The height `worldY` in the coordinates of the balloon's parent, so that a local tween ends level with it.
float localHeightOf(const engine::Transform& balloon, float worldY) {
    const engine::Transform* parent = balloon.parent();
    // The balloon's own x and z go into the point because under a tilted parent they affect the
    // local height as well. With an upright, unscaled parent at height 2, a world height of 10
    // becomes 8.
    const engine::Vec3 world{balloon.position().x, worldY, balloon.position().z};
    return parent != nullptr ? parent->inverseTransformPoint(world).y : worldY;
}

}  // namespace

engine::Color MoveObject::colourOf(int32_t index) {
    if (index < 0 || index >= kColourCount) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return kColours[static_cast<size_t>(index)];
}

void MoveObject::start() {
    // A marker found in the scene replaces a Target set beforehand; when none is found, the one
    // already set is kept and the balloon still rises.
    if (engine::GameObject* marker = world().find("FinalPosi")) {
        Target = marker;
    }
    if (Target) {
        ChangeColor();
        rise();
        return;
    }
    // No colour is drawn on this path, so BalloonColor keeps the value it had.
    drift();
}

void MoveObject::rise() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr) {
        return;
    }
    // Starting from the current local position keeps x and z, so the rise is straight up in the
    // parent's space. The completion string must match the operation's name in registerType.
    engine::Vec3 goal = transform().localPosition();
    goal.y = localHeightOf(transform(), Target->transform().position().y);
    tweens->moveTo(gameObject(), goal,
                   engine::TweenParams().withTime(kRiseTime).withEase("easeOutSine").local().withOnComplete(
                       std::string("Createballoon")));
}

void MoveObject::drift() {
    engine::Tweens* tweens = engine::Tweens::current();
    if (tweens == nullptr || poisi.empty() || !poisi[0]) {
        return;
    }
    engine::Vec3 goal = transform().localPosition();
    // The x is taken from the way-point's local position unconverted, so the two objects need
    // parents with the same space for the balloon to end level with it. This tween has no
    // completion step, so arriving does not remove the balloon.
    goal.x = poisi[0]->transform().localPosition().x;
    tweens->moveTo(gameObject(), goal, engine::TweenParams().withTime(kDriftTime).local());
}

void MoveObject::ChangeColor() {
    auto* mesh = gameObject().getComponent<engine::MeshRenderer>();
    if (mesh == nullptr) {
        return;
    }
    // The index drawn has to be below kColourCount: 0 to 5 are the rows of the table, and colourOf
    // gives white for 6.
    tempNo = engine::Random::range(0, kColourCount);
    BalloonColor = colourOf(tempNo);
    mesh->color = BalloonColor;
    engine::Log::error(">>>>>>({}, {}, {}, {})", BalloonColor.r, BalloonColor.g, BalloonColor.b, BalloonColor.a);
}

void MoveObject::ShowBalloonEffect() {
    engine::GameObject* burst = cloneTemplate(BaloonEffect, false);  // the template's own rotation
    if (burst == nullptr) {
        return;
    }
    burst->transform().setPosition(transform().position());
    // The burst's shreds are the balloon's colour.
    if (auto* particles = burst->getComponent<engine::ParticleSystem>()) {
        particles->startColor = BalloonColor;
    }
    // Switched on after the position and colour are set, so that the first shreds already have
    // both.
    burst->setActive(true);
}

void MoveObject::Createballoon() {
    if (gone_) {
        return;
    }
    // Set before anything else is called, so that a second call arriving during the steps below
    // returns at the check above.
    gone_ = true;
    engine::Log::error(">>>>>Create New Baloon>>>>");
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // Stops a rise still under way, which would otherwise go on moving a balloon that is being
        // removed.
        tweens->cancel(gameObject());
    }
    // Without a spawner the balloon still goes, but no new one follows it.
    if (CreateBaloon* spawner = Parent.get()) {
        spawner->InstanceBaloon();
    }
    // Out of reach at once, so that a second shot in this frame neither bursts nor pays for it again.
    gameObject().setActive(false);
    world().destroy(gameObject());
}

void MoveObject::registerType() {
    engine::Registry::instance()
        .define<MoveObject>("MoveObject")
        .field("Target", &MoveObject::Target)
        .field("poisi", &MoveObject::poisi)
        .field("Parent", &MoveObject::Parent)
        .field("BaloonEffect", &MoveObject::BaloonEffect)
        .field("BalloonColor", &MoveObject::BalloonColor)
        .field("tempNo", &MoveObject::tempNo)
        .op("ChangeColor", &MoveObject::ChangeColor)
        .op("ShowBalloonEffect", &MoveObject::ShowBalloonEffect)
        .op("Createballoon", &MoveObject::Createballoon);
}

}  // namespace game
