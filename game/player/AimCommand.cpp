/*
 * Points the rifle's shot at an object by measuring and correcting in a loop. Each pass of `aimAt`
 * finds the yaw and pitch between the shot origin's forward axis and the target point, adds them
 * to the look camera's angles and steps the world one frame. The measuring functions keep no
 * state; what changes is the camera's angles and the world's time. The console command only
 * resolves the path and reports the reason for a failure.
 */
#include "game/player/AimCommand.h"

#include <cmath>
#include <optional>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/RifleCore.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"

namespace game {

namespace {

constexpr float kSettledDegrees = 0.1f;  // about 9 cm at 50 m
// Passes in a row that must be on target; a single one could be the sway merely crossing it.
constexpr int kSettledFrames = 3;
constexpr float kAimSeconds = 10.0f;
constexpr float kDegreesPerRadian = 57.29577951f;

// The yaw and the upward pitch of a direction, in degrees, in the space of `frame` (the camera's parent).
engine::Vec2 yawPitch(const engine::Transform* frame, const engine::Vec3& direction) {
    // Working in the parent's space makes the differences addable to the look's own angles.
    const engine::Vec3 d = frame != nullptr ? frame->inverseTransformDirection(direction) : direction;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Yaw is 0 along +z and grows towards +x: (1, 0, 1) gives yaw 45 and pitch 0, and (0, 1, 1)
    // gives pitch 45. The direction's length cancels out, so it need not be normalised.
    return {kDegreesPerRadian * std::atan2(d.x, d.z), kDegreesPerRadian * std::atan2(d.y, flat)};
}

// Brings an angle into -180 (included) to 180 (excluded): 350 becomes -10, and 180 becomes -180.
float wrapDegrees(float angle) { return angle - 360.0f * std::floor((angle + 180.0f) / 360.0f); }

}  // namespace

const engine::Transform& shotOrigin(const CameraControllesAssaults& look) {
    if (const playercontroller* soldier = playercontroller::Obj.get()) {
        for (const RifleCore* rifle : soldier->gameObject().getComponentsInChildren<RifleCore>()) {
            // The first rifle that is enabled and has an active shot object wins; if none passes,
            // the look camera stands in.
            if (!rifle->enabled() || !rifle->rayfirer || !rifle->rayfirer->activeInHierarchy()) {
                continue;
            }
            // The shot follows the crosshair's camera when the rifle's shot component has one.
            const raycastfire* shot = rifle->rayfirer->getComponent<raycastfire>();
            return shot != nullptr && shot->Cam ? shot->Cam->transform() : rifle->rayfirer->transform();
        }
    }
    return look.transform();
}

engine::Vec3 aimPointOf(const engine::GameObject& target) {
    if (const auto* collider = target.getComponent<engine::Collider>()) {
        // The collider's centre is in the object's own space and must be brought into the world's.
        return target.transform().transformPoint(collider->shape().center);
    }
    return target.transform().position();
}

namespace {

// Why the look cannot be aimed now, or null.
const char* cannotAim(const CameraControllesAssaults* look, const engine::Ref<engine::GameObject>& target) {
    if (look == nullptr) {
        return "there is no player look camera (CameraControllesAssaults)";
    }
    // Only a time scale of exactly zero counts as paused; slowed time can still be aimed in.
    if (CameraControllesAssaults::Ignorenow || !look->enabled() || engine::Time::scale() == 0.0f) {
        return "the player's look is frozen (paused, or the controls are hidden)";
    }
    return target ? nullptr : "the object is gone";
}

}  // namespace

engine::Vec2 missBy(const CameraControllesAssaults& look, const engine::Vec3& point) {
    const engine::Transform& origin = shotOrigin(look);
    const engine::Transform* frameOfLook = look.transform().parent();
    const engine::Vec2 now = yawPitch(frameOfLook, origin.forward());
    const engine::Vec2 wanted = yawPitch(frameOfLook, point - origin.position());
    // Only yaw needs wrapping: from 179 to -179 the plain difference is -358, but the short turn
    // is 2. Pitch stays within 90 degrees either way.
    return {wrapDegrees(wanted.x - now.x), wanted.y - now.y};
}

namespace {

bool onTarget(const engine::Vec2& miss) {
    return std::abs(miss.x) < kSettledDegrees && std::abs(miss.y) < kSettledDegrees;
}

}  // namespace

bool aimAt(engine::World& world, const engine::Ref<engine::GameObject>& target, float seconds, std::string& error) {
    // `seconds` is turned into a number of steps: 10 s at 0.25 s a frame gives 40. The loop runs
    // once more than that, so the result of the last counted step is still measured.
    const int frames = static_cast<int>(std::ceil(seconds / world.frameTime()));
    int settled = 0;
    // Empty on the first pass, when no movement is known yet and the point is aimed at without a
    // lead.
    std::optional<engine::Vec3> last;
    for (int frame = 0; frame <= frames; ++frame) {
        // Fetched anew each pass, since the step at the end of the loop runs game code that may
        // destroy or replace the camera.
        CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
        if (const char* reason = cannotAim(look, target)) {
            error = reason;
            return false;
        }
        const engine::Vec3 point = aimPointOf(*target);
        // A walking target is led by its last frame's step, so that the look is on it after the coming frame.
        const engine::Vec3 next = last ? point + (point - *last) : point;
        last = point;
        // Settling is judged against where the target is now, not the led point, and one miss
        // starts the count again. The success test comes before the turn and the step, so the
        // world is left on the frame that was measured.
        settled = onTarget(missBy(*look, point)) ? settled + 1 : 0;
        if (settled >= kSettledFrames) {
            return true;
        }
        // The look turns at once, the wanted and the shown rotation together; the frames after let the rifle's
        // sway settle.
        const engine::Vec2 turn = missBy(*look, next);
        look->FinalRotWithLerp.x += turn.x;
        look->FinalRotWithLerp.y += turn.y;
        look->rotationX = look->FinalRotWithLerp.x;
        look->rotationY = look->FinalRotWithLerp.y;
        world.stepFrames(1);
    }
    error = "the look did not settle within " + std::to_string(static_cast<int>(seconds)) + " s";
    return false;
}

void addAimCommand(engine::Console& console) {
    console.addCommand("aim", "aim PATH", [](engine::CommandContext& ctx) {
        if (!ctx.requireArgs(1, 1)) {
            return false;
        }
        engine::GameObject* target = ctx.object(ctx.arg(0).text);
        if (target == nullptr) {
            return false;
        }
        std::string error;
        // The reference lets `aimAt` notice when the object is destroyed while frames are stepped;
        // a bare pointer would dangle.
        if (!aimAt(ctx.world(), engine::Ref<engine::GameObject>(target), kAimSeconds, error)) {
            return ctx.fail("aim " + ctx.arg(0).text + ": " + error);
        }
        return true;
    });
}

}  // namespace game
