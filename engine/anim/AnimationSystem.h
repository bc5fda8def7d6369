#pragma once
// Advances every enabled clip player, animator and character pose once a frame, in the world's animation stage
// (after update hooks, timed sequences and tweens, before lateUpdate): the game sets parameters in update, the
// animation catches up with them in the same frame, its events and IK pass run, and lateUpdate code sees the
// frame's pose.
//
// Components join when enabled and leave when disabled. The app adds the system once at start-up; a world
// without one leaves its animation standing still (and says so once).

#include <vector>

#include "engine/anim/KeyframeClip.h"
#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;
class CharacterPose;
class KeyframePose;

class AnimationSystem final : public WorldSystem {
public:
    /// The system of `world`; null (logged once) when it has none.
    static AnimationSystem* of(World& world);

    void add(Animation& animation);
    void add(Animator& animator);
    void add(CharacterPose& pose);
    void add(KeyframePose& pose);
    void remove(Animation& animation);
    void remove(Animator& animator);
    void remove(CharacterPose& pose);
    void remove(KeyframePose& pose);

    /// The authored clips of the content folder (content/anim/NAME.json).
    KeyframeLibrary& keyframes() { return keyframes_; }

    void animate(World& world) override;

private:
    template <class T>
    void join(std::vector<T*>& list, T* item);
    template <class T>
    void leave(std::vector<T*>& list, T* item);
    template <class T>
    static void compact(std::vector<T*>& list);

    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
    std::vector<CharacterPose*> poses_;
    std::vector<KeyframePose*> keyframePoses_;  // after the animators, whose state and IK pass they read
    KeyframeLibrary keyframes_;
    bool running_ = false;  // inside animate(): leaving only clears the slot, the list is compacted afterwards
    bool dirty_ = false;
};

}  // namespace engine
