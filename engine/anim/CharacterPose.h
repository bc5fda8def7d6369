#pragma once
// A procedural pose for characters built from primitives: the soldiers have no skinned meshes, so their body
// parts are child objects named by convention ("Hips", "LeftLeg", "RightKnee", ...) that this component turns.
//
// The pose follows the object's Animator: a current state named like a pose ("Walk", "Crouch", ...; "Idle"
// counts as stand) decides it; otherwise its parameters do, in this order: dead, hit, crouch, aim, then the
// speed (run at or above runSpeed, walk at or above walkSpeed, else stand). Without an Animator, setPose()
// decides. Joint angles are Euler degrees relative to each part's rest rotation; walking and running swing the
// limbs with a gait phase that runs at one cycle per cycle length. A change of pose blends linearly over
// blendTime seconds from the angles shown at the change. Everything is a function of the inputs and time, so
// runs repeat exactly.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Transform;

enum class Pose : uint8_t { Stand, Walk, Run, Crouch, Aim, Hit, Dead };

enum class Joint : uint8_t { Hips, LeftLeg, RightLeg, LeftKnee, RightKnee, LeftArm, RightArm, LeftElbow, RightElbow, Head };
constexpr int kJointCount = 10;

/// Angles of every joint and how far the hips sink below their rest height.
struct JointPose {
    std::array<Vec3, kJointCount> angles{};
    float hipsDrop = 0.0f;

    const Vec3& operator[](Joint j) const { return angles[static_cast<size_t>(j)]; }
    Vec3& operator[](Joint j) { return angles[static_cast<size_t>(j)]; }
};

class CharacterPose final : public Component {
public:
    // Parameters of the Animator read for the pose (bool, bool or trigger, bool, bool, float).
    std::string deadParameter = "dead";
    std::string hitParameter = "hit";
    std::string crouchParameter = "crouch";
    std::string aimParameter = "aim";
    std::string speedParameter = "speed";
    float walkSpeed = 0.1f;
    float runSpeed = 0.6f;
    float walkCycle = 1.0f;  // seconds per stride cycle
    float runCycle = 0.6f;
    float blendTime = 0.15f;
    float deadDrop = 0.8f;   // how far the hips sink when lying dead
    bool applyToChildren = true;

    /// The pose used when the object has no Animator.
    void setPose(Pose pose) { manual_ = pose; }
    /// The pose shown now.
    Pose pose() const { return pose_; }
    float gaitPhase() const { return phase_; }
    const JointPose& joints() const { return current_; }
    const Vec3& jointAngles(Joint joint) const { return current_[joint]; }

    /// The target angles of a pose at a gait phase in [0, 1); walk and run swing with sin(2 pi phase).
    JointPose target(Pose pose, float phase) const;
    /// The pose the Animator's state and parameters ask for now.
    Pose choose() const;

    static const char* poseName(Pose pose);
    /// The pose a state name stands for ("Idle" and "Stand" are stand); false for other names.
    static bool poseNamed(std::string_view name, Pose& out);
    /// The child object a joint turns, anywhere below this object.
    static const char* jointName(Joint joint);

    /// One frame: the pose, the gait phase, the blend, then the child transforms. Called by the animation system.
    void advance(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    struct BodyPart {
        Ref<Transform> transform;
        Quat restRotation = math::identity();
        Vec3 restPosition{0.0f};
        // The angles last put on the part and the rotation it held after: the same angles onto a part that still
        // holds that rotation would write nothing, so they are not worked out again.
        Vec3 postedAngles{0.0f};
        Quat posted = math::identity();
        bool hasPosted = false;
    };
    void bind();
    void apply();

    Ref<Animator> animator_;
    Pose manual_ = Pose::Stand;
    Pose pose_ = Pose::Stand;
    bool posed_ = false;
    bool bound_ = false;
    float phase_ = 0.0f;
    float blendElapsed_ = 0.0f;
    JointPose from_{};
    JointPose current_{};
    std::array<BodyPart, kJointCount> parts_{};
};

}  // namespace engine
