/*
 * Moves a game object over the navigation mesh by means of an agent in a Detour crowd held by
 * NavSystem. Enabling registers the component and tries to add a crowd agent; if that fails it
 * stays registered, and beforeCrowd tries again. beforeCrowd passes the current settings to the
 * crowd, afterCrowd reads back where the crowd put the agent, and place writes that to the
 * transform. When one crowd update covers several steps, finishStride makes the rest of the move.
 * crowdIndex_ is negative while there is no agent, and written_ holds the last transform position
 * this code knows of, which is how moves by game code are noticed.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavInternal.h"

namespace engine {

namespace {

/// How far from its object a freshly enabled or warped agent looks for the mesh.
const Vec3 kStandReach(2.0f, 4.0f, 2.0f);
/// Moves of the object smaller than this are the agent's own rounding, not game code placing it.
constexpr float kTeleportSlack = 1e-3f;
/// How the crowd steers a walker.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
/// An agent held at no speed: avoidance would sample only standing still, which is what it does without.
constexpr unsigned char kHeldSteering = kSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE;

// The Detour states between asking for a target and having a path to it.
bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Copies settings only. The crowd index, system pointer and destination stay behind: with a shared
// index, the copy's leave would remove the original's agent from the crowd.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance),
      radius(other.radius),
      height(other.height),
      baseOffset(other.baseOffset),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      destinationReach(other.destinationReach),
      stopped_(other.stopped_) {}

// leave returns at once when nav_ is null, so disabling, destroying and destructing may each call
// it.
NavAgent::~NavAgent() { leave(); }

void NavAgent::onEnable() { join(); }
void NavAgent::onDisable() { leave(); }
void NavAgent::onDestroy() { leave(); }

void NavAgent::join() {
    NavSystem* nav = world().system<NavSystem>();
    if (nav == nullptr) {
        return;
    }
    nav_ = nav;
    auto& agents = nav->impl().agents;
    // Registration comes before addToCrowd and does not depend on it, so an agent with no mesh
    // under it stays on the list.
    if (std::find(agents.begin(), agents.end(), this) == agents.end()) {
        agents.push_back(this);
    }
    addToCrowd(*nav);
}

void NavAgent::leave() {
    if (nav_ == nullptr) {
        return;
    }
    NavSystem::Impl& in = nav_->impl();
    // An index from an earlier generation may belong to another agent in the present crowd, so it
    // is removed only if the generations match.
    if (crowdIndex_ >= 0 && in.crowd != nullptr && meshGeneration_ == in.generation) {
        in.crowd->removeAgent(crowdIndex_);
    }
    crowdIndex_ = -1;
    strideDue_ = false;
    std::erase(in.agents, this);
    nav_ = nullptr;
    // wantsPath_ and destination_ are left alone, so an agent enabled again takes up its journey
    // through addToCrowd.
    velocity_ = Vec3(0.0f);
    hasPath_ = false;
    pathPending_ = false;
    remaining_ = kNotArrived;
}

// Leaves crowdIndex_ at -1 on every failure, which callers test. An agent still in the crowd must
// be removed first, since its index is overwritten here.
void NavAgent::addToCrowd(NavSystem& nav) {
    NavSystem::Impl& in = nav.impl();
    crowdIndex_ = -1;
    if (in.crowd == nullptr) {
        return;
    }
    // baseOffset is the height of the object's origin above the mesh: an object at y 1.5 with
    // offset 0.5 is looked up at y 1.0. place adds it back.
    const Vec3 feet = transform().position() - Vec3(0.0f, baseOffset, 0.0f);
    Vec3 onMesh;
    if (in.nearest(feet, kStandReach, onMesh) == 0) {
        return;  // not on the mesh: it waits where it stands
    }
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 here and 15 for path optimization.
    params.collisionQueryRange = radius * 12.0f;
    params.pathOptimizationRange = radius * 30.0f;
    params.updateFlags = kSteering;
    params.obstacleAvoidanceType = 3;  // the quality NavSystem sets up
    params.separationWeight = 2.0f;
    crowdIndex_ = in.crowd->addAgent(ptr(onMesh), &params);
    // The crowd has a fixed number of slots and returns -1 when none is free.
    if (crowdIndex_ < 0) {
        return;
    }
    meshGeneration_ = in.generation;
    position_ = onMesh;
    strideDue_ = false;
    // Records where the object stands now, so that the next beforeCrowd does not take the join for
    // a move by game code.
    written_ = transform().position();
    // A new crowd agent has no target, so a journey still wanted has to be requested again.
    targetSent_ = false;
    if (wantsPath_) {
        requestTarget(nav);
    }
}

void NavAgent::requestTarget(NavSystem& nav) {
    NavSystem::Impl& in = nav.impl();
    Vec3 onMesh;
    // A small search is enough because destination_ was already snapped to the mesh. The polygon
    // is looked up anew since a reference is valid only for the mesh it came from.
    const dtPolyRef ref = in.nearest(destination_, Vec3(0.5f, 1.0f, 0.5f), onMesh);
    if (ref == 0 || !in.crowd->requestMoveTarget(crowdIndex_, ref, ptr(onMesh))) {
        return;
    }
    targetSent_ = true;
    pathPending_ = true;
    hasPath_ = false;
    remaining_ = kNotArrived;
}

bool NavAgent::setDestination(const Vec3& target) {
    // Works while disabled too: the destination is checked against the world's mesh and kept, and
    // addToCrowd requests it once the agent joins.
    NavSystem* nav = nav_ != nullptr ? nav_ : world().system<NavSystem>();
    Vec3 onMesh;
    // The distance test is stricter than the search box: with a reach of 1, an offset of (0.9, 0,
    // 0.9) fits within the box but is about 1.27 away and is refused. Writing the reach test as a
    // negation also refuses NaN.
    if (nav == nullptr || !nav->hasMesh() || !(destinationReach > 0.0f) ||
        nav->impl().nearest(target, Vec3(destinationReach), onMesh) == 0 ||
        glm::distance(onMesh, target) > destinationReach) {
        // A refused target also cancels the path in progress.
        resetPath();
        return false;
    }
    destination_ = onMesh;
    wantsPath_ = true;
    pathPending_ = true;
    hasPath_ = false;
    remaining_ = kNotArrived;
    targetSent_ = false;
    if (crowdIndex_ >= 0 && nav_ != nullptr) {
        requestTarget(*nav_);
    }
    return true;
}

void NavAgent::resetPath() {
    wantsPath_ = false;
    targetSent_ = false;
    pathPending_ = false;
    hasPath_ = false;
    remaining_ = kNotArrived;
    if (nav_ != nullptr && crowdIndex_ >= 0 && nav_->impl().crowd != nullptr) {
        nav_->impl().crowd->resetMoveTarget(crowdIndex_);
    }
}

// Takes effect in the next beforeCrowd, which sets the top speed to 0; the path is kept, so
// clearing it resumes the walk.
void NavAgent::setIsStopped(bool stopped) { stopped_ = stopped; }

bool NavAgent::warp(const Vec3& position) {
    if (nav_ == nullptr || nav_->impl().crowd == nullptr) {
        return false;
    }
    Vec3 onMesh;
    // Tested before anything changes, so a warp to a place off the mesh leaves the agent and its
    // path as they were.
    if (nav_->impl().nearest(position, kStandReach, onMesh) == 0) {
        return false;
    }
    // Must come before addToCrowd, which would otherwise request the old destination from the new
    // place.
    resetPath();
    if (crowdIndex_ >= 0) {
        nav_->impl().crowd->removeAgent(crowdIndex_);
        crowdIndex_ = -1;
    }
    // The transform moves first because addToCrowd takes the agent's start from it.
    transform().setPosition(onMesh + Vec3(0.0f, baseOffset, 0.0f));
    velocity_ = Vec3(0.0f);
    addToCrowd(*nav_);
    return crowdIndex_ >= 0;
}

void NavAgent::beforeCrowd(NavSystem& nav) {
    NavSystem::Impl& in = nav.impl();
    if (crowdIndex_ >= 0 && meshGeneration_ != in.generation) {
        crowdIndex_ = -1;  // its crowd went with the old mesh
    }
    // Tried on each call, so an agent that found no mesh joins once one is within reach.
    if (crowdIndex_ < 0) {
        addToCrowd(nav);
        if (crowdIndex_ < 0) {
            return;
        }
    }
    if (updatePosition && glm::distance(transform().position(), written_) > kTeleportSlack) {
        // Game code placed the object: the agent carries on from there.
        in.crowd->removeAgent(crowdIndex_);
        // wantsPath_ survives this, so the walk to the same destination is planned again from the
        // new place.
        addToCrowd(nav);
        if (crowdIndex_ < 0) {
            return;
        }
    }
    const dtCrowdAgent* ag = in.crowd->getAgent(crowdIndex_);
    // Starting from the agent's own parameters keeps those set in addToCrowd and not touched
    // below.
    dtCrowdAgentParams params = ag->params;
    // remaining_ dates from the last place call. With stoppingDistance 2 and 1.8 left, the top
    // speed becomes 0 while the path stays valid.
    const bool withinStop = hasPath_ && stoppingDistance > 0.0f && remaining_ <= stoppingDistance;
    params.maxSpeed = stopped_ || withinStop ? 0.0f : std::max(0.0f, speed);
    params.updateFlags = params.maxSpeed > 0.0f ? kSteering : kHeldSteering;
    params.maxAcceleration = std::max(0.0f, acceleration);
    params.radius = radius;
    params.height = height;
    in.crowd->updateAgentParameters(crowdIndex_, &params);
}

// Sums the legs from the agent through the known corners. Legs of 3 and 4 give 7; if the last
// corner is not the path's end and the target lies 5 beyond it, the result is 12. With no corners
// it is the straight line to the target.
float NavAgent::cornerDistance(NavSystem& nav) const {
    const dtCrowdAgent* ag = nav.impl().crowd->getAgent(crowdIndex_);
    Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    float total = 0.0f;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        total += glm::distance(at, corner);
        at = corner;
        reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!reachedEnd) {
        // The crowd looks a few corners ahead; the rest of the way counts at least as the straight line.
        total += glm::distance(at, Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]));
    }
    return total;
}

void NavAgent::afterCrowd(NavSystem& nav, float step, int stride) {
    if (crowdIndex_ < 0) {
        return;
    }
    const dtCrowdAgent* ag = nav.impl().crowd->getAgent(crowdIndex_);
    if (ag == nullptr || ag->active == 0) {
        return;
    }
    // Set before place, which measures the remaining distance from it.
    strideEnd_ = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    strideDue_ = stride > 1;
    // With a stride of 2, a planned move from 0 to 0.4 goes to 0.2 now and to 0.4 in finishStride.
    place(nav, strideDue_ ? glm::mix(position_, strideEnd_, 1.0f / static_cast<float>(stride)) : strideEnd_, step);
}

void NavAgent::finishStride(NavSystem& nav, float step) {
    if (!strideDue_ || crowdIndex_ < 0) {
        return;
    }
    // Cleared before the teleport check, so the leftover move is dropped, not postponed, when game
    // code has moved the object.
    strideDue_ = false;
    if (updatePosition && glm::distance(transform().position(), written_) > kTeleportSlack) {
        return;  // game code placed the object: the crowd's next plan starts from there
    }
    place(nav, strideEnd_, step);
}

void NavAgent::place(NavSystem& nav, const Vec3& at, float step) {
    const dtCrowdAgent* ag = nav.impl().crowd->getAgent(crowdIndex_);
    position_ = at;
    velocity_ = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
    const bool failed = ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
    // A target not yet accepted by the crowd counts as pending too, so callers do not mistake it
    // for a missing path.
    pathPending_ = wantsPath_ && (!targetSent_ || pending(ag->targetState));
    hasPath_ = wantsPath_ && !pathPending_ && !failed && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    // The corners are the crowd's, seen from the end of its plan; the agent may still be a step short of it.
    remaining_ = hasPath_ ? cornerDistance(nav) + glm::distance(at, strideEnd_) : kNotArrived;
    if (updatePosition) {
        transform().setPosition(position_ + Vec3(0.0f, baseOffset, 0.0f));
        // Read back from the transform, so that rounding in the conversion is already part of the
        // value later compared.
        written_ = transform().position();
    }
    // Dropping the vertical part keeps the agent upright on slopes. Below a speed of 0.1 the
    // direction is too unsteady to turn to, and at zero there is none.
    const Vec3 flat(velocity_.x, 0.0f, velocity_.z);
    if (updateRotation && glm::length(flat) > 0.1f) {
        const Quat heading = math::lookRotation(flat);
        // Limits the turn per call: an angularSpeed of 120 and a step of 0.02 allow at most 2.4.
        transform().setRotation(math::rotateTowards(transform().rotation(), heading, angularSpeed * step));
    }
}

}  // namespace engine
