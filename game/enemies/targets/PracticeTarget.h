#pragma once
// A practice target on the firing range: a board on a post that takes hits through the operations the rifles
// send. "CheckHealth" is a body hit: the rifles send it with no argument, so the target takes the damage value of
// the rifle in the player's hands (or `hitDamage` with no player about); "TakeDamage" takes a given amount.
// When the target's health runs out it falls over backwards (turning about its own X axis until it lies flat),
// stays down a few seconds and stands up again with full health. "CheckHeadShot" drops it at once. Hits while it is falling, down or rising do nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class PracticeTarget final : public engine::Component {
public:
    enum class State : uint8_t { Standing, Falling, Down, Rising };

    int32_t health = 100;      // hit points when standing
    float fallTime = 0.3f;     // seconds to tip over
    float downTime = 3.0f;     // seconds lying before it stands up
    float riseTime = 0.8f;     // seconds to stand up again
    float lyingAngle = 90.0f;  // degrees about X when down: positive falls away from a shooter in front
    int32_t hitDamage = 10;    // a body hit's damage when no player holds a rifle

    void CheckHealth();
    void TakeDamage(int32_t damage);
    void CheckHeadShot();

    void awake() override;
    void update() override;

    State state() const { return state_; }
    int32_t currentHealth() const { return current_; }
    void setCurrentHealth(int32_t value);
    bool isDown() const { return state_ != State::Standing; }
    int32_t timesDropped() const { return drops_; }

    static void registerType();

private:
    void fall();
    void setTilt(float degrees);

    State state_ = State::Standing;
    int32_t current_ = 0;
    float tilt_ = 0.0f;    // degrees about X from the standing pose
    float elapsed_ = 0.0f; // in the current state
    int32_t drops_ = 0;
    engine::Quat rest_ = engine::math::identity();
};

}  // namespace game
