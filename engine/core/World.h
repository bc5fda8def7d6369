#pragma once
// The world: the scene tree, the clock and the frame loop.
//
// One frame, in order: 1 input (systems) -> 2 physics steps while the accumulator holds one (walkers on their
// navigation mesh, fixedUpdate hooks, then the simulation, then contact hooks, then sequences waiting for the
// physics step) -> 3 update hooks ->
// 4 delayed calls and timed sequences -> 5 tweens (systems) -> 5b animation (systems) -> 6 lateUpdate hooks ->
// 7 deferred destruction -> 8 drawing (the frontend, after step() returns).
//
// Animation has a stage of its own, after tweens and before lateUpdate: it sees the parameters that update
// hooks, sequences and tweens set this frame, its events and IK pass run before lateUpdate code reads the pose,
// and its order against tweens does not hang on the order the systems were added in.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

class World;
class Transform;

/// A service that takes part in the frame loop (physics, tweens, input, audio, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame(World&) {}                 // stage 1
    virtual void beforeFixedUpdate(World&, float /*step*/) {}  // stage 2, before the fixedUpdate hooks
    virtual void simulate(World&, float /*step*/) {}   // stage 2, after the fixedUpdate hooks
    virtual void afterSimulate(World&) {}              // stage 2, contact hooks
    virtual void tweens(World&) {}                     // stage 5
    virtual void animate(World&) {}                    // stage 5b, after tweens, before lateUpdate
    virtual void endFrame(World&) {}                   // after stage 7
    /// Instead of the whole frame while the world is suspended (a full-screen advert over the game).
    virtual void whileSuspended(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the game's code runs in: the most recently created one still alive.
    static World* current();

    // --- objects ---
    /// A new, active object at the root of the scene (or under `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    /// A copy of `original` and its whole subtree with their components. References held in reflected fields
    /// that point into the original tree point into the copy. Placed under `parent` (null: scene root).
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    /// Destroys at the end of the frame (after `delay` seconds of scaled time when given).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component);
    /// Destroys at once; for loaders and tear-down, never from inside a hook of the same object.
    void destroyImmediate(GameObject& object);

    /// An object by path from a root ("Player/Main Camera"); a leading '/' is allowed. Active or not.
    GameObject* findPath(std::string_view path) const;
    /// Every object with this name, in tree order, active or not.
    std::vector<GameObject*> findAll(std::string_view name) const;
    /// The first active object with this name / tag.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;

    /// Objects kept when a scene is unloaded.
    void keepOnLoad(GameObject& root);
    bool keptOnLoad(const GameObject& object) const;

    // --- time ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// Runs one frame that lasted `seconds` of real time (capped by Time::maximumDeltaTime).
    void step(float seconds);
    /// Runs `frames` frames of the fixed frame time.
    void stepFrames(int frames);
    /// Runs fixed frames until at least `seconds` of unscaled time have passed.
    void stepSeconds(float seconds);
    /// A suspended world runs no stage of its frame: no physics, updates, delayed calls, sequences, tweens or
    /// animation, and its scaled clock stands still; only the systems' whileSuspended hooks run, and one of them
    /// may lift the suspension, after which that same frame runs as usual. Set it during a frame and the next
    /// frame is the first suspended one (the platform does so while a full-screen advert shows).
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }

    // --- systems ---
    template <class T, class... A>
    T& addSystem(A&&... args);
    template <class T>
    T* system() const;

    // --- sequences and delayed calls (used through Component) ---
    CoroutineHandle startCoroutine(Component& owner, Coroutine coroutine);
    void stopCoroutine(CoroutineHandle handle);
    void stopCoroutines(const Component& owner);
    size_t runningCoroutines() const;
    void invoke(Component& target, std::string_view operation, float delay, float repeatRate);
    void cancelInvoke(const Component& target, std::string_view operation);  // empty: every call of target
    bool isInvoking(const Component& target, std::string_view operation) const;

    // --- scenes (used by the scene manager) ---
    int newSceneHandle() { return ++lastScene_; }
    /// New root objects belong to this scene.
    void setActiveScene(int scene) { activeScene_ = scene; }
    int activeScene() const { return activeScene_; }
    /// Moves a root object, and its subtree, into a scene.
    void setScene(GameObject& root, int scene);

    /// Transforms whose pose changed since physics last synced, each once (see Transform::hasChanged).
    std::vector<Transform*>& movedTransforms() { return movedTransforms_; }

    // --- used by GameObject, Component and Transform ---
    void onComponentAdded(Component& component);
    void setComponentEnabled(Component& component, bool enabled);
    /// Brings the effective activation of `object` and its subtree up to date, running hooks.
    void updateActivation(GameObject& object);
    /// Moves `object` under `parent` (null: root) without touching poses or activation.
    void reparent(GameObject& object, GameObject* parent);

private:
    struct Scheduled;
    struct Delayed;
    enum class Phase : uint8_t { Start, Physics, Frame };

    void runPendingStarts();
    void dispatch(Hook hook);
    void compactHookLists();
    void runDelayedCalls();
    void runCoroutines(Phase phase);
    bool advance(Scheduled& entry, Phase phase);
    bool ready(const CoroutinePromise& promise, Phase phase) const;
    void flushDestroyed();
    void activate(GameObject& object, bool active);
    void enableHooks(Component& component);
    void disableHooks(Component& component);
    void destroyObjectNow(GameObject& object);
    void runDestroyHooks(GameObject& object);
    void destroyComponentNow(Component& component);
    void releaseComponent(Component& component);
    void stopCoroutinesOf(const GameObject& object);
    void finishEntry(Scheduled& entry);
    std::unique_ptr<GameObject> copyTree(const GameObject& original, GameObject* parent,
                                         std::vector<std::pair<const GameObject*, GameObject*>>& objectMap,
                                         std::vector<std::pair<const Component*, Component*>>& componentMap);
    GameObject& link(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> unlink(GameObject& object);
    void remapReferences(const std::vector<std::pair<const GameObject*, GameObject*>>& objectMap,
                         const std::vector<std::pair<const Component*, Component*>>& componentMap);

    Time time_;
    float frameTime_ = 1.0f / 60.0f;
    double accumulator_ = 0.0;
    int lastScene_ = 0;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> hookLists_[kFrameHookCount];
    bool hookListDirty_[kFrameHookCount] = {};
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> timedDestroy_;
    std::vector<std::unique_ptr<Scheduled>> coroutines_;
    Scheduled* executing_ = nullptr;
    std::vector<Delayed> delayed_;
    int activeScene_ = 0;
    uint64_t lastCoroutine_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    World* previous_ = nullptr;
    bool tearingDown_ = false;
    bool suspended_ = false;
    std::vector<Transform*> movedTransforms_;
};

template <class T, class... A>
T& World::addSystem(A&&... args) {
    auto sys = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *sys;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(sys));
    return ref;
}

template <class T>
T* World::system() const {
    for (const auto& [type, sys] : systems_) {
        if (type == std::type_index(typeid(T))) {
            return static_cast<T*>(sys.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
        auto found = root->getComponentsInChildren<T>(false);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
T* World::findObjectOfType() const {
    for (const auto& root : roots_) {
        if (T* t = root->getComponentInChildren<T>(false)) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
