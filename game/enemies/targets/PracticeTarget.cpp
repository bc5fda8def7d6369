/*
 * Runs a target as a cycle of four states. CheckHealth works out a damage value and passes it to
 * TakeDamage, and that or CheckHeadShot calls fall() when health is gone. From there update()
 * alone leads through Falling, Down and Rising back to Standing, with elapsed_ set to zero at each
 * change up to Rising. state_ is the gate: outside Standing the hit methods return without effect.
 */
#include "game/enemies/targets/PracticeTarget.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/playercontroller.h"

namespace game {

void PracticeTarget::awake() {
    // Every tilt is measured from this pose, so the target must be in its upright position when
    // awake() runs.
    rest_ = transform().localRotation();
    current_ = health;
}

void PracticeTarget::CheckHealth() {
    const playercontroller* player = playercontroller::Obj.get();
    const int32_t rifle = player != nullptr ? player->Assignweapondamagevalue : 0;
    // A damage value of 0 or less counts as no rifle: 35 gives 35, while 0 falls back to
    // hitDamage.
    TakeDamage(rifle > 0 ? rifle : hitDamage);
}

void PracticeTarget::TakeDamage(int32_t damage) {
    if (state_ != State::Standing || damage <= 0) {
        return;
    }
    // Held at zero so that the equality test below catches overkill too: 10 left and a hit of 35
    // gives 0, not -25.
    current_ = std::max(0, current_ - damage);
    if (current_ == 0) {
        fall();
    }
}

void PracticeTarget::setCurrentHealth(int32_t value) {
    if (state_ == State::Standing) {
        // With health at 100, a value of 0 becomes 1 and 500 becomes 100. health must be at least
        // 1 here, since std::clamp is undefined when its low bound is above its high one.
        current_ = std::clamp(value, 1, health);  // a standing target has health; drop it by a hit instead
    }
}

void PracticeTarget::CheckHeadShot() {
    if (state_ != State::Standing) {
        return;
    }
    current_ = 0;
    fall();
}

void PracticeTarget::fall() {
    state_ = State::Falling;
    elapsed_ = 0.0f;
    ++drops_;
}

void PracticeTarget::setTilt(float degrees) {
    tilt_ = degrees;
    // Rebuilt from the resting pose each time rather than added to the last rotation, so rounding
    // does not build up over many falls. Multiplying on the right turns the board about its own X
    // axis, whichever way it faces.
    transform().setLocalRotation(rest_ * engine::math::angleAxis(tilt_, engine::math::kRight));
}

void PracticeTarget::update() {
    if (state_ == State::Standing) {
        return;
    }
    elapsed_ += engine::Time::delta();
    switch (state_) {
        case State::Falling: {
            // Falls faster as it goes, like a board on a hinge.
            const float t = fallTime > 0.0f ? engine::math::clamp01(elapsed_ / fallTime) : 1.0f;
            // With lyingAngle at 90, half the time gives 90 * 0.25 = 22.5 degrees and the full
            // time gives 90.
            setTilt(lyingAngle * t * t);
            if (t >= 1.0f) {
                state_ = State::Down;
                elapsed_ = 0.0f;
            }
            break;
        }
        case State::Down:
            if (elapsed_ >= downTime) {
                state_ = State::Rising;
                elapsed_ = 0.0f;
            }
            break;
        case State::Rising: {
            const float t = riseTime > 0.0f ? engine::math::clamp01(elapsed_ / riseTime) : 1.0f;
            // With lyingAngle at 90, t = 0 gives 90 degrees, t = 0.5 gives 90 * (1 - 0.75) = 22.5,
            // and t = 1 gives 0.
            setTilt(lyingAngle * (1.0f - t * (2.0f - t)));  // eases out as it comes upright
            if (t >= 1.0f) {
                state_ = State::Standing;
                // Refilled only on standing, so health reads 0 all through the fall, the wait and
                // the rise.
                current_ = health;
                setTilt(0.0f);
            }
            break;
        }
        case State::Standing: break;
    }
}

void PracticeTarget::registerType() {
    engine::Registry::instance()
        .define<PracticeTarget>("PracticeTarget")
        .field("health", &PracticeTarget::health)
        .field("fallTime", &PracticeTarget::fallTime)
        .field("downTime", &PracticeTarget::downTime)
        .field("riseTime", &PracticeTarget::riseTime)
        .field("lyingAngle", &PracticeTarget::lyingAngle)
        .field("hitDamage", &PracticeTarget::hitDamage)
        // Health left: 0 from the hit that drops it until it stands again. Testers may set it to stage a hit.
        .property("currentHealth", [](const PracticeTarget& t) { return t.currentHealth(); },
                  [](PracticeTarget& t, int32_t value) { t.setCurrentHealth(value); })
        .op("CheckHealth", &PracticeTarget::CheckHealth)
        .op("TakeDamage", &PracticeTarget::TakeDamage)
        .op("CheckHeadShot", &PracticeTarget::CheckHeadShot)
        .op("IsDown", &PracticeTarget::isDown)
        .op("CurrentHealth", &PracticeTarget::currentHealth);
}

}  // namespace game
