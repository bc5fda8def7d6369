#pragma once
// Plays authored keyframed clips (KeyframeClip, from content/anim) on a character's named child parts.
//
// With an Animator on the same object it follows the animator: the clip shown is the one the current state
// names, at the state's time, and a change of state blends from the pose shown at the change over the
// transition's duration (or `blendTime` when the transition gives none). The animator keeps each clip's length,
// loop flag and events, so the state machine's exit times and the clips' events ("Enableshootnow") run as
// authored. Without an Animator, play() picks the clip and this component keeps the time and calls the events.
//
// After the clip, two things may turn the chest and head for this frame: the bone rotations the animator's IK
// pass set (Animator::setBoneLocalRotation; a rotation from the part's rest pose, replacing the clip's) and the
// look-at goal, which turns the chest part of the way and the head the rest toward a world point.
//
// Parts are found by name anywhere below the object (or by a path of names); a part a clip does not key holds
// its rest pose. Rest poses are the parts' local poses when the component is first enabled.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Transform;
struct KeyframeClip;

class KeyframePose final : public Component {
public:
    std::string clip;          // played when enabled without an Animator
    float blendTime = 0.2f;    // seconds a change of clip blends over when nothing says otherwise
    std::string chestPart = "Torso";
    std::string headPart = "Head";
    // The look-at goal: a world point, how much (0 none .. 1 full) and the chest's share of the turn.
    Vec3 lookAtPosition{0.0f};
    float lookAtWeight = 0.0f;
    float chestShare = 0.4f;
    float maxLookAngle = 75.0f;  // degrees the chest and head turn at most, together

    /// Without an Animator: shows `name` from its start, blending over `fade` seconds (negative: blendTime).
    /// False (the pose stays) when there is no such clip.
    bool play(std::string_view name, float fade = -1.0f);
    /// The clip shown now (empty: the rest pose) and its time in seconds.
    const std::string& currentClip() const { return current_.name; }
    float time() const { return time_; }
    bool blending() const { return blendElapsed_ < blendDuration_; }
    void setLookAt(const Vec3& position, float weight) {
        lookAtPosition = position;
        lookAtWeight = math::clamp01(weight);
    }

    /// One frame: clip, blend, bone rotations and look-at onto the parts. Called by the animation system.
    void advance(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    struct Part {
        std::string name;
        Ref<Transform> transform;
        Quat rest = math::identity();
        Vec3 restPosition{0.0f};
        Quat from = math::identity();  // the pose shown when the last blend began
        Vec3 fromPosition{0.0f};
    };
    struct Shown {
        std::string name;
        const KeyframeClip* clip = nullptr;
        std::vector<int> partOfTrack;  // the part each track moves; -1 when the figure has none by that name
        AnimationClip timing;          // for events when no Animator keeps them
    };

    void bindParts();
    int partIndex(std::string_view name);
    void teachAnimator(Animator& animator);
    bool show(std::string_view name, float fade);
    void followAnimator(Animator& animator);
    void applyClip();
    void applyBones(const Animator& animator);
    void applyLookAt();
    /// Turns a part toward the target by `weight` of the way, at most `limit` degrees; the degrees turned.
    float turnToward(Transform& part, const Vec3& target, float weight, float limit);

    Ref<Animator> animator_;
    std::vector<Part> parts_;
    std::vector<Quat> scratchRotations_;  // this frame's pose before the blend; capacity kept
    std::vector<Vec3> scratchPositions_;
    Shown current_;
    float time_ = 0.0f;
    double playTime_ = 0.0;  // unwrapped, for events across loops
    bool fresh_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    size_t taughtStates_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
