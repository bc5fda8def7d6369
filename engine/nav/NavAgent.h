#pragma once
// A walker on the navigation mesh: give it a destination and it finds a path and walks it, steering round other
// agents. It moves its object's transform (position, and turn toward where it walks) every physics step.
//
// A destination off the mesh snaps to the nearest mesh point within `destinationReach`; with none in reach the
// request fails and the agent keeps no path, so `remainingDistance()` reads as not arrived (infinity) and the
// caller picks another point. While the path is being worked out `pathPending()` is true and the agent counts as
// not arrived either. Disabling the component takes the agent off the crowd; enabling puts it back where its object
// stands. The crowd steers every other physics step for two steps at a time (see NavSystem), so a request takes
// effect within two steps; the object moves every step all the same.

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavSystem;

class NavAgent final : public Component {
public:
    NavAgent() = default;
    NavAgent(const NavAgent& other);
    ~NavAgent() override;

    // --- tuning (scene fields) ---
    float speed = 3.5f;             // top speed, units per second
    float acceleration = 8.0f;      // units per second squared
    float angularSpeed = 360.0f;    // degrees per second the object turns toward its heading
    float stoppingDistance = 0.0f;  // it slows to a stop this far from the destination
    float radius = 0.4f;
    float height = 1.8f;
    float baseOffset = 0.0f;        // the object's origin above the mesh surface
    bool updatePosition = true;     // the agent writes its object's position
    bool updateRotation = true;     // and turns it toward its heading
    float destinationReach = 30.0f; // how far a destination may be from the mesh and still snap onto it

    // --- requests ---
    /// Walks toward `target` (snapped onto the mesh). False when no mesh point lies within reach.
    bool setDestination(const Vec3& target);
    /// The destination on the mesh the agent walks toward (the last accepted request).
    const Vec3& destination() const { return destination_; }
    /// Drops the path; the agent slows to a stop.
    void resetPath();
    /// Stops or resumes walking the current path without dropping it.
    void setIsStopped(bool stopped);
    bool isStopped() const { return stopped_; }
    void stop() { setIsStopped(true); }
    void resume() { setIsStopped(false); }
    /// Moves the agent to the mesh point nearest `position` at once, keeping no path. False when off the mesh.
    bool warp(const Vec3& position);

    // --- state ---
    /// Distance left along the path's corners to the destination; infinity without a path or while pending.
    float remainingDistance() const { return remaining_; }
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    /// The agent's current velocity, world units per second.
    Vec3 velocity() const { return velocity_; }
    /// The point of the mesh the agent stands on.
    Vec3 nextPosition() const { return position_; }
    /// Whether the agent is on the crowd (enabled, on a mesh).
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    static constexpr float kNotArrived = std::numeric_limits<float>::infinity();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class NavSystem;

    void join();
    void leave();
    /// Each physics step: settings and requests to the crowd, and the crowd's move back to the object.
    void beforeCrowd(NavSystem& nav);
    /// After the crowd planned `stride` physics steps at once (1 or 2): the agent goes the first step's part of
    /// the way now, the rest at finishStride().
    void afterCrowd(NavSystem& nav, float step, int stride);
    void finishStride(NavSystem& nav, float step);
    /// Stands the agent at `at` on the mesh, with the crowd's state of its walk.
    void place(NavSystem& nav, const Vec3& at, float step);
    void addToCrowd(NavSystem& nav);
    void requestTarget(NavSystem& nav);
    float cornerDistance(NavSystem& nav) const;

    NavSystem* nav_ = nullptr;
    int crowdIndex_ = -1;
    int meshGeneration_ = -1;  // the mesh the agent joined; a rebuilt mesh takes it on again
    Vec3 destination_{0.0f};
    Vec3 position_{0.0f};
    Vec3 velocity_{0.0f};
    Vec3 written_{0.0f};       // the position the agent last gave its object
    Vec3 strideEnd_{0.0f};     // where the crowd's last plan takes the agent
    bool strideDue_ = false;   // the second step of that plan is still to walk
    float remaining_ = kNotArrived;
    bool wantsPath_ = false;   // a destination was accepted and not yet reset
    bool targetSent_ = false;  // the crowd has been given the destination
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
};

}  // namespace engine
