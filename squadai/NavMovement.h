#pragma once
// Movement over the scene's navigation mesh through the body's nav-mesh agent: paths round walls, steering round
// other agents, destinations off the mesh snapped onto it (or refused when none is in reach).

#include "engine/core/Object.h"
#include "squadai/MovementDriver.h"

namespace engine {
class NavAgent;
}

namespace squadai {

class NavMovement final : public MovementDriver {
public:
    explicit NavMovement(engine::NavAgent& agent);

    bool setDestination(const engine::Vec3& destination) override;
    void setSpeed(float metresPerSecond) override;
    void stop() override;
    void resume() override;
    bool stopped() const override;
    bool arrived() const override;
    float remainingDistance() const override;
    void warp(const engine::Vec3& position) override;
    void tick(float seconds) override;
    engine::Vec3 velocity() const override;
    void setTurnsBody(bool turns) override;
    bool turnsBody() const override;

private:
    engine::Ref<engine::NavAgent> agent_;
};

}  // namespace squadai
