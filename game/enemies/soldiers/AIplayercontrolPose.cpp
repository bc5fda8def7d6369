// The soldier's gun and hands: the carried and aiming poses, the hands pinned to the gun and the chest and head
// turned in the animator's inverse-kinematics pass; and the class's registration.

#include "game/enemies/soldiers/AIplayercontrol.h"

#include "engine/anim/Animator.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/playercontroller.h"

// Gives the states their names and numbers for the type registry. The numbers are the enum's own
// and not its order of declaration alone: Dead is 4, ahead of ShootingIdle 5 and Hide 6, so a
// state added to AIplayerstate needs the same pair here. It stands outside namespace game because
// a specialisation of an engine template cannot be declared inside that namespace.
template <>
struct engine::EnumTraits<game::AIplayerstate> {
    static const EnumInfo& info() {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const EnumInfo states{"AIplayerstate",
                                     {{"Idle", 0}, {"Walk", 1}, {"Run", 2}, {"Shoot", 3}, {"Dead", 4},
                                      {"ShootingIdle", 5}, {"Hide", 6}}};
        return states;
    }
};

namespace game {

// Puts the gun back in its carried pose. It runs at start and when a shooting bout ends, just
// before the soldier heads for its hide point, and clears all of offset, including the z that the
// inverse-kinematics pass fills while shooting.
void AIplayercontrol::ChangeNormalposition() {
    placeGun(Normalpositionobj.get());
    offset = engine::Vec3(0.0f);
}

// Brings the gun up to aim, after a hide ends or when a first body hit makes the soldier fire
// back. Only x and y are set here; z belongs to onAnimatorIK, which writes it while the soldier
// shoots.
void AIplayercontrol::ChangeAimposition() {
    placeGun(Aimpositionobj.get());
    offset.x = 30.0f;
    offset.y = 0.0f;
}

// Copies the world position and rotation of the pose once, so the gun does not follow the pose
// object through this call. With the gun or the pose unset the gun stays where it is. During a
// bout onAnimatorIK turns the gun further, so there only the position set here lasts.
void AIplayercontrol::placeGun(const engine::GameObject* pose) {
    engine::GameObject* gun = Gunobj.get();
    if (gun == nullptr || pose == nullptr) {
        return;
    }
    gun->transform().setPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void AIplayercontrol::pinHand(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::GameObject* target) {
    // Weights past full (15 and 5): the hands stay on the gun whatever the clip does.
    animator.setIKPositionWeight(goal, 15.0f);
    animator.setIKRotationWeight(goal, 5.0f);
    // Without a target the weights above are still set, but no goal position or rotation is
    // written.
    if (target != nullptr) {
        animator.setIKPosition(goal, target->transform().position());
        animator.setIKRotation(goal, target->transform().rotation());
    }
}

// Runs the same work whichever layer the animator passes. Both hands are pinned in every pass,
// shooting or not; the gun is turned and offset.z updated only while Shootnow is set and there is
// a player. A dead soldier is left alone, since its limbs then belong to the ragdoll or the final
// bullet.
void AIplayercontrol::onAnimatorIK(int /*layer*/) {
    engine::Animator* animator = Currentanim.get();
    if (IsDead || animator == nullptr) {
        return;
    }
    pinHand(*animator, engine::AvatarIKGoal::LeftHand, Lefthandpos.get());
    pinHand(*animator, engine::AvatarIKGoal::RightHand, righhandpos.get());
    const playercontroller* player = Mainplayerobj.get();
    if (Shootnow && player != nullptr) {
        const engine::GameObject* look = player->Lookobj.get();
        // The muzzle follows the player's Lookobj anew in each pass, because both the player and
        // the soldier may have moved since the last one.
        if (engine::GameObject* gun = Gunobj.get(); gun != nullptr && look != nullptr) {
            gun->transform().lookAt(look->transform().position());
        }
        // Height of the player above the soldier: a player at y 3 and a soldier at y 1 give 2, and
        // a player standing lower gives a negative value.
        offset.z = player->transform().position().y - transform().position().y;
        if (!aimLogged_) {
            aimLogged_ = true;  // once a bout: the pass runs every frame
            engine::Log::info("Exists in this...");
        }
    } else {
        // Rearms the log line, so the next bout reports once again.
        aimLogged_ = false;
    }
    // Called outside the shooting branch on purpose: it also has to release the look when the bout
    // is over.
    lookAtPlayer(*animator);
}

void AIplayercontrol::lookAtPlayer(engine::Animator& animator) {
    // The figure raises chest and head toward the player through its look-at goal, which is what `offset`
    // stands for: its chest and head do not share the axes a literal Euler(offset) of 30 degrees assumes (it would
    // bow the figure forward), and a bone rotation would replace the clip's own chest and head.
    auto* clips = animator.gameObject().getComponent<engine::KeyframePose>();
    // The look-at goal lives on the KeyframePose beside the animator; a figure without one keeps
    // its clip's chest and head.
    if (clips == nullptr) {
        return;
    }
    const playercontroller* player = Mainplayerobj.get();
    const engine::GameObject* look = player != nullptr ? player->Lookobj.get() : nullptr;
    // The weight is set to zero rather than left alone, or the last goal would go on pulling chest
    // and head toward the player after the shooting stops.
    if (!Shootnow || look == nullptr) {
        clips->lookAtWeight = 0.0f;
        return;
    }
    clips->setLookAt(look->transform().position(), 1.0f);
}

// The op names are the strings used elsewhere to reach the soldier, such as "Alertplayernow" from
// trigger zones and "CheckAIplayerstatusfunc" from the repeating check, so they must change
// together with those callers.
void AIplayercontrol::registerType() {
    // Shootidletime and Hidetime are const members and can only be read. Hidepoints is read-only
    // too, as start() rebuilds it from the container; start() likewise overwrites Initialhealth
    // and initialpos, whatever was set before.
    engine::Registry::instance()
        .define<AIplayercontrol>("AIplayercontrol")
        .field("Currentstate", &AIplayercontrol::Currentstate)
        .field("Currentagent", &AIplayercontrol::Currentagent)
        .field("Currentanim", &AIplayercontrol::Currentanim)
        .field("walkspeed", &AIplayercontrol::walkspeed)
        .field("runspeed", &AIplayercontrol::runspeed)
        .field("Iswalkable", &AIplayercontrol::Iswalkable)
        .field("Allragdollobjects", &AIplayercontrol::Allragdollobjects)
        .field("Healthvalue", &AIplayercontrol::Healthvalue)
        .field("Initialhealth", &AIplayercontrol::Initialhealth)
        .field("initialpos", &AIplayercontrol::initialpos)
        .field("IsDead", &AIplayercontrol::IsDead)
        .field("Hidepointcontainer", &AIplayercontrol::Hidepointcontainer)
        .readOnly("Hidepoints", [](const AIplayercontrol& s) { return s.Hidepoints; })
        .field("Shootparticles", &AIplayercontrol::Shootparticles)
        .field("CheckAIplayerstatus", &AIplayercontrol::CheckAIplayerstatus)
        .field("Idletime", &AIplayercontrol::Idletime)
        .field("Shoottime", &AIplayercontrol::Shoottime)
        .readOnly("Shootidletime", [](const AIplayercontrol& s) { return s.Shootidletime; })
        .readOnly("Hidetime", [](const AIplayercontrol& s) { return s.Hidetime; })
        .field("Idletimervalue", &AIplayercontrol::Idletimervalue)
        .field("Shoottimervalue", &AIplayercontrol::Shoottimervalue)
        .field("Shootidletimervalue", &AIplayercontrol::Shootidletimervalue)
        .field("Hidetimervalue", &AIplayercontrol::Hidetimervalue)
        .field("Isshooting", &AIplayercontrol::Isshooting)
        .field("IsAttacked", &AIplayercontrol::IsAttacked)
        .field("Issit", &AIplayercontrol::Issit)
        .field("shootingtype", &AIplayercontrol::shootingtype)
        .field("Shootnow", &AIplayercontrol::Shootnow)
        .field("Mainplayerobj", &AIplayercontrol::Mainplayerobj)
        .field("Gunobj", &AIplayercontrol::Gunobj)
        .field("Normalpositionobj", &AIplayercontrol::Normalpositionobj)
        .field("Aimpositionobj", &AIplayercontrol::Aimpositionobj)
        .field("righhandpos", &AIplayercontrol::righhandpos)
        .field("Lefthandpos", &AIplayercontrol::Lefthandpos)
        .field("offset", &AIplayercontrol::offset)
        .field("Newdir", &AIplayercontrol::Newdir)
        .field("rot", &AIplayercontrol::rot)
        .op("CheckHealth", &AIplayercontrol::CheckHealth)
        .op("CheckHeadShot", &AIplayercontrol::CheckHeadShot)
        .op("Alertplayernow", &AIplayercontrol::Alertplayernow)
        .op("Enablesitnow", &AIplayercontrol::Enablesitnow)
        .op("Enableshootnow", &AIplayercontrol::Enableshootnow)
        .op("DisableShootnow", &AIplayercontrol::DisableShootnow)
        .op("CheckAIplayerstatusfunc", &AIplayercontrol::CheckAIplayerstatusfunc)
        .op("ChangeNormalposition", &AIplayercontrol::ChangeNormalposition)
        .op("ChangeAimposition", &AIplayercontrol::ChangeAimposition)
        .op("Deadactionnow", &AIplayercontrol::Deadactionnow)
        .staticOp("Shootallnow", &AIplayercontrol::Shootallnow);
}

}  // namespace game
