/*
 * Poses a character by turning its child objects, with no stored animation: each frame a pose is
 * picked, its joint angles are computed, blended in and written to the children's local
 * transforms. advance() drives this in a fixed order: bind() the first time, choose(), the gait
 * phase, target(), the blend, then apply(). Poses and joints double as indices into the name
 * tables, and joints also into the angle and part arrays, so their orders must agree. Writes start
 * from the rest values bind() recorded, so offsets do not add up from frame to frame.
 */
#include "engine/anim/CharacterPose.h"

#include <cctype>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Indexed by the value of Pose; poseNamed() also casts an index back to a pose, so a new pose
// needs its name at the matching position.
constexpr const char* kPoseNames[] = {"Stand", "Walk", "Run", "Crouch", "Aim", "Hit", "Dead"};
// Same order as Joint, and also the exact object names bind() searches for: Joint::LeftKnee is 3,
// and entry 3 is "LeftKnee".
constexpr const char* kJointNames[] = {"Hips",     "LeftLeg", "RightLeg",  "LeftKnee",   "RightKnee",
                                       "LeftArm",  "RightArm", "LeftElbow", "RightElbow", "Head"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so a char, which may be signed,
        // goes through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Searches depth first: a child, then its whole subtree, before the next sibling, and the first
// match wins. The root itself is not tested, and case matters here, unlike in poseNamed().
GameObject* findDescendant(const GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (GameObject* found = findDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A parameter that is missing or of another type reads as false, so an Animator may define just
// some of the names.
bool flag(const Animator& animator, const std::string& name) {
    const AnimatorParameter* p = animator.parameter(name);
    return p != nullptr &&
           (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) && p->boolValue;
}

// A missing parameter reads as 0, which choose() takes as Stand under the default thresholds. An
// int is converted, so an int speed of 1 counts as 1.0 and means Run.
float number(const Animator& animator, const std::string& name) {
    const AnimatorParameter* p = animator.parameter(name);
    if (p == nullptr) {
        return 0.0f;
    }
    return p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue) : p->floatValue;
}

}  // namespace

const char* CharacterPose::poseName(Pose pose) { return kPoseNames[static_cast<size_t>(pose)]; }
const char* CharacterPose::jointName(Joint joint) { return kJointNames[static_cast<size_t>(joint)]; }

// Leaves out untouched when no name matches, so callers must check the result before using it.
bool CharacterPose::poseNamed(std::string_view name, Pose& out) {
    if (equalsIgnoringCase(name, "Idle")) {
        out = Pose::Stand;
        return true;
    }
    for (size_t i = 0; i < std::size(kPoseNames); ++i) {
        if (equalsIgnoringCase(name, kPoseNames[i])) {
            out = static_cast<Pose>(i);
            return true;
        }
    }
    return false;
}

Pose CharacterPose::choose() const {
    const Animator* animator = animator_.get();
    if (animator == nullptr) {
        return manual_;
    }
    // A matching state name beats the parameters: a state called "Walk" gives Walk even while the
    // dead flag is set.
    if (Pose named{}; poseNamed(animator->currentState(), named)) {
        return named;
    }
    if (flag(*animator, deadParameter)) {
        return Pose::Dead;
    }
    if (flag(*animator, hitParameter)) {
        return Pose::Hit;
    }
    if (flag(*animator, crouchParameter)) {
        return Pose::Crouch;
    }
    if (flag(*animator, aimParameter)) {
        return Pose::Aim;
    }
    const float speed = number(*animator, speedParameter);
    // The higher threshold comes first because a running speed passes the walk test too. With the
    // defaults, 0.7 is Run, 0.3 is Walk and 0.05 is Stand.
    if (speed >= runSpeed) {
        return Pose::Run;
    }
    return speed >= walkSpeed ? Pose::Walk : Pose::Stand;
}

// Angles in degrees. A limb hangs along -Y from its joint: a negative x swings it forward, a positive z swings
// it toward +X (right); a positive x bends a knee backwards and tips the hips and head forward.
JointPose CharacterPose::target(Pose pose, float phase) const {
    // Angles start at zero, which is the rest rotation, so a case lists just the joints that leave
    // it.
    JointPose p;
    // At phase 0.25 s is 1: walking puts the left leg at -25 (forward), the right leg at 25, the
    // left knee at 35 and the right knee at 10. At 0.75 the sides swap.
    const float s = std::sin(2.0f * math::kPi * phase);
    switch (pose) {
        case Pose::Stand: break;
        case Pose::Walk:
            p[Joint::LeftLeg] = {-25.0f * s, 0.0f, 0.0f};
            p[Joint::RightLeg] = {25.0f * s, 0.0f, 0.0f};
            p[Joint::LeftKnee] = {10.0f + 25.0f * std::max(0.0f, s), 0.0f, 0.0f};
            p[Joint::RightKnee] = {10.0f + 25.0f * std::max(0.0f, -s), 0.0f, 0.0f};
            p[Joint::LeftArm] = {15.0f * s, 0.0f, 0.0f};  // arms swing against the legs
            p[Joint::RightArm] = {-15.0f * s, 0.0f, 0.0f};
            p[Joint::LeftElbow] = {-10.0f, 0.0f, 0.0f};
            p[Joint::RightElbow] = {-10.0f, 0.0f, 0.0f};
            break;
        case Pose::Run:
            p[Joint::Hips] = {12.0f, 0.0f, 0.0f};
            p[Joint::Head] = {-8.0f, 0.0f, 0.0f};  // eyes stay on the way ahead while the body leans
            p[Joint::LeftLeg] = {-45.0f * s, 0.0f, 0.0f};
            p[Joint::RightLeg] = {45.0f * s, 0.0f, 0.0f};
            p[Joint::LeftKnee] = {20.0f + 60.0f * std::max(0.0f, s), 0.0f, 0.0f};
            p[Joint::RightKnee] = {20.0f + 60.0f * std::max(0.0f, -s), 0.0f, 0.0f};
            p[Joint::LeftArm] = {35.0f * s, 0.0f, 0.0f};
            p[Joint::RightArm] = {-35.0f * s, 0.0f, 0.0f};
            p[Joint::LeftElbow] = {-80.0f, 0.0f, 0.0f};
            p[Joint::RightElbow] = {-80.0f, 0.0f, 0.0f};
            break;
        case Pose::Crouch:
            p.hipsDrop = 0.35f;
            p[Joint::Hips] = {20.0f, 0.0f, 0.0f};
            p[Joint::Head] = {-15.0f, 0.0f, 0.0f};
            p[Joint::LeftLeg] = {-70.0f, 0.0f, 0.0f};
            p[Joint::RightLeg] = {-70.0f, 0.0f, 0.0f};
            p[Joint::LeftKnee] = {110.0f, 0.0f, 0.0f};
            p[Joint::RightKnee] = {110.0f, 0.0f, 0.0f};
            p[Joint::LeftArm] = {-20.0f, 0.0f, 0.0f};
            p[Joint::RightArm] = {-20.0f, 0.0f, 0.0f};
            p[Joint::LeftElbow] = {-30.0f, 0.0f, 0.0f};
            p[Joint::RightElbow] = {-30.0f, 0.0f, 0.0f};
            break;
        case Pose::Aim:
            p[Joint::RightArm] = {-90.0f, 0.0f, 0.0f};  // the gun arm points straight ahead
            p[Joint::LeftArm] = {-80.0f, 0.0f, 20.0f};  // the other hand reaches in under the barrel
            p[Joint::LeftElbow] = {-30.0f, 0.0f, 0.0f};
            p[Joint::LeftLeg] = {-10.0f, 0.0f, 0.0f};
            p[Joint::RightLeg] = {10.0f, 0.0f, 0.0f};
            break;
        case Pose::Hit:
            p[Joint::Hips] = {-15.0f, 0.0f, 0.0f};
            p[Joint::Head] = {-25.0f, 0.0f, 0.0f};
            p[Joint::LeftArm] = {-40.0f, 0.0f, -30.0f};
            p[Joint::RightArm] = {-40.0f, 0.0f, 30.0f};
            p[Joint::LeftKnee] = {15.0f, 0.0f, 0.0f};
            p[Joint::RightKnee] = {15.0f, 0.0f, 0.0f};
            break;
        case Pose::Dead:
            p.hipsDrop = deadDrop;
            p[Joint::Hips] = {-90.0f, 0.0f, 0.0f};  // on its back
            p[Joint::LeftArm] = {0.0f, 0.0f, -80.0f};
            p[Joint::RightArm] = {0.0f, 0.0f, 80.0f};
            break;
    }
    return p;
}

void CharacterPose::advance(float deltaTime) {
    if (!bound_) {
        bind();
    }
    if (!animator_) {
        animator_ = gameObject().getComponent<Animator>();  // the game may add the controller after the pose
    }
    const Pose wanted = choose();
    // The first frame has no earlier pose to leave, so the blend starts out finished and the
    // character appears directly in its pose.
    if (!posed_) {
        posed_ = true;
        pose_ = wanted;
        blendElapsed_ = blendTime;
    } else if (wanted != pose_) {
        // Starting from the angles shown, not from the old pose's target, keeps the motion free of
        // jumps when a change interrupts a blend.
        from_ = current_;
        pose_ = wanted;
        blendElapsed_ = 0.0f;
    }
    if (pose_ == Pose::Walk || pose_ == Pose::Run) {
        // The lower bound keeps a cycle length of zero or less from dividing by zero or running
        // the gait backwards.
        const float cycle = std::max(1e-3f, pose_ == Pose::Walk ? walkCycle : runCycle);
        phase_ += deltaTime / cycle;
        // Keeps the fraction only, so 0.9 plus a step of 0.3 gives 0.2. Other poses leave the
        // phase alone, and the next walk or run resumes from it.
        phase_ -= std::floor(phase_);
    }
    // Added after the reset above, so the frame of a change already moves: 0.03 s of a 0.15 s
    // blend gives t = 0.2.
    blendElapsed_ += deltaTime;
    const JointPose goal = target(pose_, phase_);
    const float t = blendTime > 0.0f ? math::clamp01(blendElapsed_ / blendTime) : 1.0f;
    for (size_t i = 0; i < current_.angles.size(); ++i) {
        // from_ stays fixed during a blend while the goal may keep swinging with the gait; once t
        // reaches 1 the angles follow the goal alone.
        current_.angles[i] = math::lerp(from_.angles[i], goal.angles[i], t);
    }
    current_.hipsDrop = math::lerp(from_.hipsDrop, goal.hipsDrop, t);
    apply();
}

void CharacterPose::bind() {
    // Set even if parts are not found, so the search runs once: the named children must exist, in
    // their rest pose, before the first advance().
    bound_ = true;
    for (size_t i = 0; i < parts_.size(); ++i) {
        BodyPart& part = parts_[i];
        GameObject* found = findDescendant(gameObject(), kJointNames[i]);
        part.transform = found != nullptr ? &found->transform() : nullptr;
        part.hasPosted = false;
        if (found != nullptr) {
            part.restRotation = found->transform().localRotation();
            part.restPosition = found->transform().localPosition();
        }
    }
}

void CharacterPose::apply() {
    if (!applyToChildren) {
        return;
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        Transform* t = parts_[i].transform.get();
        if (t == nullptr) {
            continue;
        }
        BodyPart& part = parts_[i];
        const Vec3& angles = current_.angles[i];
        // Also compares the transform's own rotation, so a part turned by other code is put back
        // even when its angles have not changed.
        if (!part.hasPosted || angles != part.postedAngles || t->localRotation() != part.posted) {
            t->setLocalRotation(part.restRotation * math::fromEuler(angles));
            part.postedAngles = angles;
            // Reads the rotation back instead of keeping the product, so the next comparison is
            // against what the transform really holds.
            part.posted = t->localRotation();
            part.hasPosted = true;
        }
        if (static_cast<Joint>(i) == Joint::Hips) {
            // Subtracts from the rest position, not the current one, so the drop does not
            // accumulate: a rest height of 1.0 crouches to 0.65 on each frame.
            t->setLocalPosition(parts_[i].restPosition - Vec3(0.0f, current_.hipsDrop, 0.0f));
        }
    }
}

void CharacterPose::onEnable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->add(*this);
    }
}

void CharacterPose::onDisable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->remove(*this);
    }
}

}  // namespace engine
