/*
 * Poses a figure's named parts frame by frame. advance settles the clip time, from an active
 * animator or else its own clock, then writes the blended clip pose, the animator's bone rotations
 * and the look-at turn in that order, each over the last. These steps share one list of parts:
 * partIndex adds to it and records rest poses, and nothing removes from it, so the indices kept
 * for the clip's tracks stay valid. A change of clip goes through show, which stores the pose the
 * blend starts from.
 */
#include "engine/anim/KeyframePose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/KeyframeClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Searches depth first and never matches the root itself. With duplicate names, a match inside an
// earlier child's subtree wins over a later sibling.
GameObject* findPart(GameObject& root, std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        Transform* t = root.transform().find(name);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (GameObject* found = findPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

const std::string* stateClip(const Animator& animator, const std::string& state) {
    for (const AnimatorState& s : animator.states()) {
        if (s.name == state) {
            return &s.clip;
        }
    }
    return nullptr;
}

/// The rotation that turns direction `from` onto `to` (both unit length).
Quat turnBetween(const Vec3& from, const Vec3& to) {
    const float d = glm::dot(from, to);
    if (d > 0.99999f) {
        return math::identity();
    }
    // Opposite directions have a cross product near zero, which gives no axis, so the half turn is
    // made about up.
    if (d < -0.99999f) {
        return math::angleAxis(180.0f, math::kUp);
    }
    const Vec3 c = glm::cross(from, to);
    // Normalising (1 + d, cross) yields the half-angle form without trigonometry: at a right angle
    // d is 0 and the cross has length 1, so w becomes 0.707, a 90 degree turn.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace

void KeyframePose::onEnable() {
    animator_ = gameObject().getComponent<Animator>();
    // Parts are bound before any pose is written. Enabling again finds the existing entries, so
    // the first rest poses are kept.
    bindParts();
    if (Animator* a = animator_.get()) {
        teachAnimator(*a);
    } else if (!clip.empty()) {
        show(clip, 0.0f);
    }
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->add(*this);
    }
}

void KeyframePose::onDisable() {
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->remove(*this);
    }
}

// Finds or adds a part. A name the figure lacks is stored too, without a transform, so later calls
// return -1 without searching the tree again.
int KeyframePose::partIndex(std::string_view name) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].name == name) {
            return parts_[i].transform ? static_cast<int>(i) : -1;
        }
    }
    Part part;
    part.name = std::string(name);
    if (GameObject* found = findPart(gameObject(), name)) {
        const Transform& t = found->transform();
        part.transform = &found->transform();
        part.rest = part.from = t.localRotation();
        part.restPosition = part.fromPosition = t.localPosition();
    }
    parts_.push_back(std::move(part));
    return parts_.back().transform ? static_cast<int>(parts_.size() - 1) : -1;
}

void KeyframePose::bindParts() {
    // Bound even if no clip keys them: applyBones and applyLookAt search only the bound parts, and
    // applyClip must reset both each frame or the look-at turn would build up.
    partIndex(chestPart);
    partIndex(headPart);
}

void KeyframePose::teachAnimator(Animator& animator) {
    AnimationSystem* system = AnimationSystem::of(world());
    if (system == nullptr) {
        return;
    }
    for (const AnimatorState& s : animator.states()) {
        if (const KeyframeClip* k = system->keyframes().find(s.clip)) {
            animator.addClip(k->timing());
            for (const KeyframeTrack& track : k->tracks) {
                partIndex(track.part);  // rest poses are taken before any clip moves a part
            }
        }
    }
    taughtStates_ = animator.states().size();
}

bool KeyframePose::show(std::string_view name, float fade) {
    AnimationSystem* system = AnimationSystem::of(world());
    const KeyframeClip* k = system != nullptr ? system->keyframes().find(name) : nullptr;
    // An unknown name fails before any state changes. An empty name goes on with no clip, which
    // blends to the rest pose.
    if (k == nullptr && !name.empty()) {
        return false;
    }
    // The blend starts from whatever shows now.
    for (Part& p : parts_) {
        if (const Transform* t = p.transform.get()) {
            p.from = t->localRotation();
            p.fromPosition = t->localPosition();
        }
    }
    blendElapsed_ = 0.0f;
    blendDuration_ = std::max(fade, 0.0f);
    current_.name = std::string(name);
    current_.clip = k;
    current_.partOfTrack.clear();
    if (k != nullptr) {
        for (const KeyframeTrack& track : k->tracks) {
            // Missing parts keep their -1 entry so that this list lines up with the clip's tracks.
            // A part first bound here starts its blend from its present pose.
            current_.partOfTrack.push_back(partIndex(track.part));
        }
        current_.timing = k->timing();
    }
    time_ = 0.0f;
    playTime_ = 0.0;
    fresh_ = true;
    ++generation_;
    return true;
}

bool KeyframePose::play(std::string_view name, float fade) { return show(name, fade < 0.0f ? blendTime : fade); }

void KeyframePose::followAnimator(Animator& animator) {
    if (animator.states().size() != taughtStates_) {
        teachAnimator(animator);
    }
    const std::string* wanted = stateClip(animator, animator.currentState());
    const std::string& name = wanted != nullptr ? *wanted : animator.currentState();
    // Clips are compared, not states, so two states that name the same clip share it without a new
    // blend.
    if (name != current_.name) {
        const float fade = animator.isInTransition() && animator.transitionDuration() > 0.0f
                               ? animator.transitionDuration()
                               : blendTime;
        if (!show(name, fade)) {
            show({}, fade);  // a state without an authored clip shows the rest pose
            // show left the name empty. Without storing the wanted one, the comparison above would
            // differ every frame and restart the blend each time.
            current_.name = name;
        }
    }
    time_ = current_.clip != nullptr ? current_.clip->localTime(animator.stateTime()) : 0.0f;
}

void KeyframePose::advance(float deltaTime) {
    Animator* animator = animator_.get();
    if (animator != nullptr && animator->isActiveAndEnabled()) {
        followAnimator(*animator);
    } else if (current_.clip != nullptr) {
        const double before = playTime_;
        playTime_ += deltaTime;
        // In a looping clip of length 1, a step from 0.9 to 1.1 shows the pose at 0.1, while the
        // events get the unwrapped span across the loop's end.
        time_ = current_.clip->localTime(playTime_);
        const uint32_t generation = generation_;
        const bool includeStart = fresh_;
        // Cleared before the events run, because a handler that calls play() sets it again for the
        // new clip's own start.
        fresh_ = false;
        fireAnimationEvents(current_.timing, before, playTime_, includeStart, gameObject(), generation_);
        if (generation != generation_) {
            return;  // an event changed the clip; the next frame shows it
        }
    }
    blendElapsed_ = std::min(blendElapsed_ + deltaTime, blendDuration_);
    applyClip();
    if (animator != nullptr) {
        applyBones(*animator);
    }
    applyLookAt();
}

void KeyframePose::applyClip() {
    // Every bound part goes to its rest pose unless the clip keys it.
    std::vector<Quat>& rotations = scratchRotations_;
    std::vector<Vec3>& positions = scratchPositions_;
    rotations.resize(parts_.size());
    positions.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Writing every part from rest each frame also clears the previous frame's bone and
        // look-at rotations.
        rotations[i] = parts_[i].rest;
        positions[i] = parts_[i].restPosition;
    }
    if (const KeyframeClip* k = current_.clip) {
        for (size_t t = 0; t < k->tracks.size(); ++t) {
            const int p = current_.partOfTrack[t];
            if (p < 0) {
                continue;
            }
            const KeyframeTrack& track = k->tracks[t];
            const auto i = static_cast<size_t>(p);
            if (track.hasRotation()) {
                // The key turns within the part's rest frame: a rest of 90 degrees and a key of 10
                // about the same axis give 100. Position offsets are added along the parent's axes
                // instead.
                rotations[i] = parts_[i].rest * track.rotationAt(time_);
            }
            if (track.hasPosition()) {
                positions[i] = parts_[i].restPosition + track.positionAt(time_);
            }
        }
    }
    // A blend of 0.2 seconds is a quarter done at 0.05. A zero duration counts as finished, which
    // avoids the division and shows the clip at once.
    const float f = blendDuration_ > 0.0f ? blendElapsed_ / blendDuration_ : 1.0f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Transform* t = parts_[i].transform.get();
        if (t == nullptr) {
            continue;
        }
        t->setLocalRotation(f >= 1.0f ? rotations[i] : math::slerp(parts_[i].from, rotations[i], f));
        t->setLocalPosition(f >= 1.0f ? positions[i] : math::lerp(parts_[i].fromPosition, positions[i], f));
    }
}

void KeyframePose::applyBones(const Animator& animator) {
    const std::pair<HumanBone, const std::string*> bones[] = {{HumanBone::Chest, &chestPart},
                                                              {HumanBone::Head, &headPart}};
    for (const auto& [bone, name] : bones) {
        Quat rotation;
        // A bone without a rotation from the animator keeps the clip's pose.
        if (!animator.boneLocalRotation(bone, rotation)) {
            continue;
        }
        for (Part& p : parts_) {
            if (p.name == *name && p.transform) {
                p.transform->setLocalRotation(p.rest * rotation);
            }
        }
    }
}

float KeyframePose::turnToward(Transform& part, const Vec3& target, float weight, float limit) {
    const Vec3 toTarget = target - part.position();
    const float distance = glm::length(toTarget);
    // A target at the part's own position has no direction. Returning 0 leaves the whole limit for
    // the next part.
    if (distance < 1e-4f || weight <= 0.0f || limit <= 0.0f) {
        return 0.0f;
    }
    const Quat world = part.rotation();
    Quat turn = turnBetween(glm::normalize(world * math::kForward), toTarget / distance);
    const float angle = math::angleBetween(math::identity(), turn);
    // The smaller of weight and limit decides: 90 degrees at weight 0.4 and limit 75 turns 36,
    // while at weight 1 it stops at 75.
    const float fraction = angle > 0.0f ? std::min(weight, limit / angle) : 0.0f;
    turn = math::slerp(math::identity(), turn, fraction);
    // The turn was measured in world space, so it multiplies from the left.
    part.setRotation(turn * world);
    return angle * fraction;
}

void KeyframePose::applyLookAt() {
    if (lookAtWeight <= 0.0f) {
        return;
    }
    Transform* chest = nullptr;
    Transform* head = nullptr;
    for (Part& p : parts_) {
        if (p.name == chestPart) {
            chest = p.transform.get();
        } else if (p.name == headPart) {
            head = p.transform.get();
        }
    }
    // The weight is a public field and can be set without the clamp in setLookAt.
    const float w = math::clamp01(lookAtWeight);
    float turned = 0.0f;
    if (chest != nullptr) {
        // The chest goes first because its degrees come off the head's limit: after 36 of 75, the
        // head may turn 39 more. A head below the chest has also been carried along by then.
        turned = turnToward(*chest, lookAtPosition, w * math::clamp01(chestShare), maxLookAngle);
    }
    if (head != nullptr) {
        turnToward(*head, lookAtPosition, w, maxLookAngle - turned);  // the head finishes what the chest began
    }
}

}  // namespace engine
