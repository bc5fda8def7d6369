/*
 * Keeps one list of components per kind and advances the lists in turn in animate(): clip players,
 * animators, then the two kinds of pose. Game code called during that pass can add or remove
 * components, so a removal while running_ is set only nulls the slot, and the nulls are squeezed
 * out once the pass is over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/anim/KeyframePose.h"
#include "engine/core/Log.h"

namespace engine {

AnimationSystem* AnimationSystem::of(World& world) {
    AnimationSystem* system = world.system<AnimationSystem>();
    // One flag for the whole process: after the first world without a system has been logged,
    // others return null silently.
    static bool warned = false;
    if (system == nullptr && !warned) {
        warned = true;
        Log::warning("this world has no animation system: animation stands still");
    }
    return system;
}

template <class T>
void AnimationSystem::join(std::vector<T*>& list, T* item) {
    // Adding a component twice keeps one entry, so it does not get two steps per frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void AnimationSystem::leave(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return;
    }
    // Erasing here would shift the later items down under animate()'s index, and the item after
    // the erased one could miss its step.
    if (running_) {
        *it = nullptr;
        dirty_ = true;
        return;
    }
    list.erase(it);
}

template <class T>
void AnimationSystem::compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimationSystem::add(Animation& animation) { join(animations_, &animation); }
void AnimationSystem::add(Animator& animator) { join(animators_, &animator); }
void AnimationSystem::add(CharacterPose& pose) { join(poses_, &pose); }
void AnimationSystem::remove(Animation& animation) { leave(animations_, &animation); }
void AnimationSystem::remove(Animator& animator) { leave(animators_, &animator); }
void AnimationSystem::remove(CharacterPose& pose) { leave(poses_, &pose); }
void AnimationSystem::add(KeyframePose& pose) { join(keyframePoses_, &pose); }
void AnimationSystem::remove(KeyframePose& pose) { leave(keyframePoses_, &pose); }

void AnimationSystem::animate(World& world) {
    const float scaled = world.time().deltaTime;
    const float unscaled = world.time().unscaledDeltaTime;
    running_ = true;
    // Index loops, as events call game code: a component enabled by an event joins at the end and may run in
    // this same pass, which is harmless; one disabled by an event leaves a null slot.
    for (size_t i = 0; i < animations_.size(); ++i) {
        if (Animation* a = animations_[i]) {
            a->advance(a->unscaledTime ? unscaled : scaled);
        }
    }
    for (size_t i = 0; i < animators_.size(); ++i) {
        if (Animator* a = animators_[i]) {
            a->advance(a->unscaledTime ? unscaled : scaled);
        }
    }
    for (size_t i = 0; i < poses_.size(); ++i) {
        if (CharacterPose* p = poses_[i]) {
            p->advance(scaled);
        }
    }
    for (size_t i = 0; i < keyframePoses_.size(); ++i) {
        if (KeyframePose* p = keyframePoses_[i]) {
            p->advance(scaled);
        }
    }
    running_ = false;
    // Waits until all four loops are done, since an event fired from one list may have nulled a
    // slot in another.
    if (dirty_) {
        compact(animations_);
        compact(animators_);
        compact(poses_);
        compact(keyframePoses_);
        dirty_ = false;
    }
}

}  // namespace engine
