/*
 * Runs a scene of game objects frame by frame and owns the trees of objects under its roots.
 * step() drives a frame: clocks, systems, pending starts, fixed physics steps, update hooks,
 * delayed calls, timed sequences, late updates, and last the queued destructions. Hooks may add,
 * disable or destroy things at almost any moment, so lists are walked by index, removed entries
 * are nulled or marked, and the real erasing waits for a point where no walk is under way.
 * Activation decides which components sit in the hook lists, and copying builds a detached tree
 * that is linked and activated at the end.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace {

// The world that the static Time accessors read. The constructor saves the former value in
// previous_ and the destructor puts it back, so worlds nest when they are destroyed in reverse
// order of creation.
World* gCurrent = nullptr;
// Slack for comparing summed times. Adding 0.1 ten times in doubles gives slightly less than 1.0,
// and without the slack something due at 1.0 would slip by a whole frame or step.
constexpr double kTimeEpsilon = 1e-9;

template <class V, class P>
void eraseIf(V& v, P pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

// One running sequence. The list holds these by unique_ptr, so a reference to an entry survives
// growth of the list while a sequence starts another. The object pointer is only compared, never
// followed, and dead entries stay in the list until runCoroutines() erases them.
struct World::Scheduled {
    Coroutine::Handle root;
    Ref<Component> owner;
    const GameObject* object = nullptr;
    CoroutineHandle id = 0;
    bool dead = false;
};

// A pending call by operation name, due on the scaled clock. A negative rate calls once, zero
// calls once a frame, and a positive rate is the period in seconds. Cancelling only sets done,
// because a cancel can come from inside the pass that walks the list.
struct World::Delayed {
    Ref<Component> target;
    std::string operation;
    double due = 0.0;
    float rate = -1.0f;  // < 0: once
    bool done = false;
};

// --- clock accessors for the game's code ---

float Time::delta() {
    const World* w = World::current();
    if (w == nullptr) {
        return 0.0f;
    }
    // Inside a fixed step the answer is the full step length whatever the scale: with a step of
    // 0.02 and a scale of 0.5 it is still 0.02, since the scale already shows in how often steps
    // run. A scale of zero gives zero.
    return w->time().inFixedStep ? w->time().fixedDeltaTime * (w->time().timeScale > 0 ? 1.0f : 0.0f)
                                 : w->time().deltaTime;
}
float Time::unscaledDelta() { return World::current() ? World::current()->time().unscaledDeltaTime : 0.0f; }
float Time::now() {
    const World* w = World::current();
    if (w == nullptr) {
        return 0.0f;
    }
    // Fixed-step code reads the physics clock, which advances in whole steps, and the rest reads
    // the frame clock. The sums are kept in double and narrowed only here, so rounding does not
    // build up.
    return static_cast<float>(w->time().inFixedStep ? w->time().fixedTime : w->time().time);
}
float Time::unscaledNow() {
    return World::current() ? static_cast<float>(World::current()->time().unscaledTime) : 0.0f;
}
float Time::scale() { return World::current() ? World::current()->time().timeScale : 1.0f; }
float Time::clampScale(float scale) {
    return scale >= 0.0f ? std::min(scale, kMaximumScale) : 0.0f;  // NaN fails the test and pauses
}
void Time::setScale(float scale) {
    const float held = clampScale(scale);
    // A negative scale becomes 0 silently. A value above the maximum and NaN are both reported,
    // NaN because it differs from the held value and fails the test for being negative.
    if (held != scale && !(scale < 0.0f)) {
        Log::warning("time scale {} is outside 0..{}; using {}", scale, kMaximumScale, held);
    }
    if (World* w = World::current()) {
        w->time().timeScale = held;
    }
}
// Without a current world this falls back to 0.02 rather than 0, so code that divides by the step
// length still works.
float Time::fixedDelta() { return World::current() ? World::current()->time().fixedDeltaTime : 0.02f; }
int64_t Time::frame() { return World::current() ? World::current()->time().frameCount : 0; }

namespace detail {
// Records on the promise what the sequence waits for; World::ready() later tests it against the
// clocks. The deadline is fixed at the moment of suspending, so a wait of 2 seconds begun at time
// 5 ends at 7.
void suspendFor(CoroutinePromise& promise, WaitKind kind, double seconds) {
    promise.wait = kind;
    const World* w = World::current();
    if (w == nullptr) {
        return;
    }
    const Time& t = w->time();
    // Remembers the current frame or physics step, and ready() demands a later one. Even a wait of
    // zero seconds therefore lasts until the next frame, and a loop around it cannot spin within
    // one.
    promise.afterFrame = kind == WaitKind::PhysicsStep ? t.fixedStepCount : t.frameCount;
    if (kind == WaitKind::ScaledTime) {
        promise.until = t.time + seconds;
    } else if (kind == WaitKind::UnscaledTime) {
        promise.until = t.unscaledTime + seconds;
    }
}
}  // namespace detail

// The language calls this inside the handler for the escaped exception, so the bare throw rethrows
// it to learn its type. Nothing leaves this function, so the sequence ends as finished and an
// error in game code does not break the frame loop.
void CoroutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("a timed sequence stopped on an error: {}", e.what());
    } catch (...) {
        Log::error("a timed sequence stopped on an unknown error");
    }
}

// --- life of the world ---

World::World() : previous_(gCurrent) { gCurrent = this; }

// Objects go first, newest root first, while systems and sequences still exist for their destroy
// hooks to use. The loop ends because destroyObjectNow() unlinks each root from the list.
World::~World() {
    tearingDown_ = true;
    while (!roots_.empty()) {
        destroyObjectNow(*roots_.back());
    }
    for (auto& entry : coroutines_) {
        // The handle is empty when finishEntry() has already destroyed the frame, so this test
        // prevents a second destroy.
        if (entry->root) {
            entry->root.destroy();
        }
    }
    coroutines_.clear();
    systems_.clear();
    // Only the current world hands back to its predecessor; a world destroyed out of turn leaves
    // the current one in place.
    if (gCurrent == this) {
        gCurrent = previous_;
    }
}

World* World::current() { return gCurrent; }

// --- objects ---

GameObject& World::link(std::unique_ptr<GameObject> object, GameObject* parent) {
    // Taken before the pointer is moved into a list; the object itself stays at the same address.
    // link() does not run hooks or set active flags, so callers that need them follow with
    // updateActivation().
    GameObject& ref = *object;
    ++GameObject::structureStamp_;
    ref.parent_ = parent;
    ref.transform_->parent_ = parent != nullptr ? parent->transform_ : nullptr;
    // Each object carries a tally of the physics records in its subtree. A new parent must take on
    // the whole tally, and unlink() subtracts the same figure from the old one.
    if (parent != nullptr && ref.physicsBelow_ != 0) {
        parent->countPhysicsRecords(ref.physicsBelow_);
    }
    // The cached world pose was worked out under the former parent, so it has to be recomputed
    // under the new one.
    ref.transform_->invalidateWorld();
    ref.scene_ = parent ? parent->scene_ : activeScene_;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

// Takes the object out of its parent's list, or the root list, and hands ownership to the caller,
// who must keep the result or the subtree is deleted. Returns null and changes nothing when the
// object is not in that list.
std::unique_ptr<GameObject> World::unlink(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    ++GameObject::structureStamp_;
    // Has to run before parent_ is cleared below, since that pointer leads to the tally being
    // corrected.
    if (object.parent_ != nullptr && object.physicsBelow_ != 0) {
        object.parent_->countPhysicsRecords(-object.physicsBelow_);
    }
    object.parent_ = nullptr;
    object.transform_->parent_ = nullptr;
    return owned;
}

void World::reparent(GameObject& object, GameObject* parent) {
    std::unique_ptr<GameObject> owned = unlink(object);
    if (!owned) {
        return;
    }
    // link() gives a root the active scene, so the old scene number is saved here and restored
    // afterwards for an object that becomes a root.
    const int scene = object.scene_;
    link(std::move(owned), parent);
    if (parent == nullptr) {
        object.scene_ = scene;  // a child moved to the root stays in its scene
    }
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject& obj = link(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))), parent);
    updateActivation(obj);
    return obj;
}

void World::setScene(GameObject& root, int scene) {
    root.scene_ = scene;
    for (const auto& c : root.children_) {
        setScene(*c, scene);
    }
}

// The mark goes on the topmost ancestor, and keptOnLoad() climbs in the same way. The answer
// therefore belongs to the whole tree, and a child moved under another root takes on that root's
// answer.
void World::keepOnLoad(GameObject& root) {
    GameObject* top = &root;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    top->keepOnLoad_ = true;
}

bool World::keptOnLoad(const GameObject& object) const {
    const GameObject* top = &object;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return top->keepOnLoad_;
}

// Resolves one name here and leaves the rest to the object: "/A/B" splits into "A" and "B". A path
// that is empty or only slashes gives null. "A/" finds A, as nothing is left after the slash.
GameObject* World::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        return nullptr;
    }
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->name_ != first || root->destroyPending_) {
            continue;
        }
        // Roots may share a name, so a root whose subtree lacks the rest of the path does not end
        // the search; the next root of that name is tried.
        if (GameObject* found = rest.empty() ? root.get() : root->findPath(rest); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

namespace {
// Collects matches depth first, a parent before its children. A parent that fails the test does
// not hide its children, so each object is tested on its own.
template <class Pred>
void walk(const GameObject& o, std::vector<GameObject*>& out, Pred pred) {
    if (pred(o)) {
        out.push_back(const_cast<GameObject*>(&o));
    }
    for (const auto& c : o.children()) {
        walk(*c, out, pred);
    }
}
}  // namespace

std::vector<GameObject*> World::findAll(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) {
        walk(*root, out, [&](const GameObject& o) { return o.name() == name && !o.destroyPending(); });
    }
    return out;
}

// Returns the first active match in tree order. findAll() also lists inactive objects, so the two
// can disagree: with only an inactive match this gives null while findAll() is not empty.
GameObject* World::find(std::string_view name) const {
    for (GameObject* o : findAll(name)) {
        if (o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_) {
        walk(*root, out, [&](const GameObject& o) {
            return o.tag() == tag && o.activeInHierarchy() && !o.destroyPending();
        });
    }
    return out;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// --- activation and hooks ---

void World::onComponentAdded(Component& component) {
    GameObject& obj = component.gameObject();
    if (!obj.activeInHierarchy_) {
        return;  // awake waits until the object becomes active
    }
    component.awoken_ = true;
    component.awake();
    // awake() is game code and may disable the component, deactivate the object or already have
    // caused the hooks to be enabled, so every condition is read again after it.
    if (component.enabled_ && obj.activeInHierarchy_ && !component.running_ && !component.destroying_) {
        enableHooks(component);
    }
}

void World::setComponentEnabled(Component& component, bool enabled) {
    // The wish is stored even when the object is inactive; activate() reads it later. Nothing else
    // happens until then, so awake() stays pending too.
    component.enabled_ = enabled;
    if (!component.gameObject().activeInHierarchy_ || component.destroying_) {
        return;
    }
    if (enabled && !component.running_) {
        if (!component.awoken_) {
            component.awoken_ = true;
            component.awake();
        }
        enableHooks(component);
    } else if (!enabled && component.running_) {
        disableHooks(component);
    }
}

// Registers the component in the list of each frame hook its type has and queues its first start.
// The slot numbers record where it sits, so removal needs no search.
void World::enableHooks(Component& c) {
    c.running_ = true;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (c.type_->hasHook(static_cast<Hook>(h)) && c.hookSlot_[h] < 0) {
            c.hookSlot_[h] = static_cast<int32_t>(hookLists_[h].size());
            hookLists_[h].push_back(&c);
        }
    }
    // started_ is never cleared, so start() runs once however often the component is toggled. The
    // slot test avoids a second queue entry when it is disabled and enabled again before its
    // start.
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int32_t>(pendingStart_.size());
        pendingStart_.push_back(&c);
    }
    // Called last, so that a component disabling itself here finds its slots filled in and is
    // fully taken out again.
    c.onEnable();
}

void World::disableHooks(Component& c) {
    c.running_ = false;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (c.hookSlot_[h] >= 0) {
            // The slot is nulled instead of erased, because a dispatch() may be walking this list
            // and the other slot numbers must stay valid. compactHookLists() closes the gaps at
            // the end of the frame.
            hookLists_[h][static_cast<size_t>(c.hookSlot_[h])] = nullptr;
            c.hookSlot_[h] = -1;
            hookListDirty_[h] = true;
        }
    }
    c.onDisable();
}

// An object is active only if its own flag is set and its parent is active. A child with its flag
// set under an inactive parent stays inactive, and nothing runs unless the result changes.
void World::updateActivation(GameObject& object) {
    const bool should = object.activeSelf_ && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
    if (should != object.activeInHierarchy_) {
        activate(object, should);
    }
}

void World::activate(GameObject& object, bool active) {
    // Set before any hook runs, so hooks see the new state and a nested change back can stop the
    // loops below.
    object.activeInHierarchy_ = active;
    auto& comps = object.components_;
    if (active) {
        // Indexing tolerates components added by awake(), and the loop condition stops the
        // activation when a hook turns the object off midway.
        for (size_t i = 0; i < comps.size() && object.activeInHierarchy_; ++i) {
            Component& c = *comps[i];
            if (c.destroying_) {
                continue;
            }
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (object.activeInHierarchy_ && c.enabled_ && !c.running_ && !c.destroying_) {
                enableHooks(c);
            }
        }
        for (size_t i = 0; i < object.children_.size() && object.activeInHierarchy_; ++i) {
            GameObject& child = *object.children_[i];
            // A child switched off by its own flag is passed over with its whole subtree.
            if (child.activeSelf_ && !child.activeInHierarchy_) {
                activate(child, true);
            }
        }
        return;
    }
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i]->running_) {
            disableHooks(*comps[i]);
        }
    }
    // Sequences are ended, not paused: activating the object again does not bring them back.
    stopCoroutinesOf(object);
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        if (child.activeInHierarchy_) {
            activate(child, false);
        }
    }
}

void World::runPendingStarts() {
    // Index loop: a start may enable further components, which join the end of the list.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c == nullptr) {
            continue;
        }
        // Queue entry and slot are cleared before start() runs, so a component destroyed during
        // its own start leaves no stale slot behind. One that was disabled meanwhile is skipped
        // here and queues again when next enabled.
        pendingStart_[i] = nullptr;
        c->startSlot_ = -1;
        if (c->running_ && !c->started_ && !c->destroying_) {
            c->started_ = true;
            c->start();
        }
    }
    pendingStart_.clear();
}

void World::dispatch(Hook hook) {
    auto& list = hookLists_[static_cast<int>(hook)];
    // Components enabled during this pass wait for the next frame.
    const size_t count = list.size();
    switch (hook) {
        case Hook::FixedUpdate:
            for (size_t i = 0; i < count; ++i) {
                // The slot is empty when an earlier hook in this pass disabled or destroyed the
                // component. One that is enabled but has not had its start() yet is passed over.
                if (Component* c = list[i]; c != nullptr && c->started_) {
                    c->fixedUpdate();
                }
            }
            break;
        case Hook::Update:
            for (size_t i = 0; i < count; ++i) {
                if (Component* c = list[i]; c != nullptr && c->started_) {
                    c->update();
                }
            }
            break;
        case Hook::LateUpdate:
            for (size_t i = 0; i < count; ++i) {
                if (Component* c = list[i]; c != nullptr && c->started_) {
                    c->lateUpdate();
                }
            }
            break;
    }
}

// Closes the gaps while keeping the order: [A, empty, B] becomes [A, B] and B's slot changes from
// 2 to 1. This moves entries, so it must not run while a dispatch() is walking a list.
void World::compactHookLists() {
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (!hookListDirty_[h]) {
            continue;
        }
        auto& list = hookLists_[h];
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (Component* c = list[i]) {
                c->hookSlot_[h] = static_cast<int32_t>(out);
                list[out++] = c;
            }
        }
        list.resize(out);
        hookListDirty_[h] = false;
    }
}

// --- the frame ---

void World::step(float seconds) {
    // The limit applies to both clocks: a long stall advances unscaled time by no more than the
    // maximum too. A negative step counts as zero.
    const float dt = std::clamp(seconds, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    // While suspended, frames and unscaled time still advance but game time and hooks stand still.
    // A system may lift the suspension from whileSuspended(), and then the rest of this frame runs
    // as normal.
    if (suspended_) {
        time_.deltaTime = 0.0f;
        for (auto& [type, sys] : systems_) {
            sys->whileSuspended(*this);
        }
        if (suspended_) {
            return;
        }
    }
    // Clamped again here because the scale can be written straight into the time record without
    // passing through setScale().
    time_.deltaTime = dt * Time::clampScale(time_.timeScale);
    time_.time += time_.deltaTime;

    for (auto& [type, sys] : systems_) {
        sys->beginFrame(*this);
    }
    // Starts run before the first fixed step and again after each one, so a component enabled in a
    // fixed step has started before this frame's Update.
    runPendingStarts();

    accumulator_ += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    // Spends the scaled time in whole steps and carries the remainder over: 0.05 gathered with
    // steps of 0.02 runs two steps and keeps 0.01. A step length of zero runs none.
    for (int steps = 0; fixed > 0.0 && accumulator_ + kTimeEpsilon >= fixed; ++steps) {
        if (steps == time_.maximumFixedSteps) {
            accumulator_ = 0.0;  // a frame that fell this far behind drops the rest, as a long frame does
            break;
        }
        accumulator_ -= fixed;
        ++time_.fixedStepCount;
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        for (auto& [type, sys] : systems_) {
            sys->beforeFixedUpdate(*this, time_.fixedDeltaTime);
        }
        dispatch(Hook::FixedUpdate);
        for (auto& [type, sys] : systems_) {
            sys->simulate(*this, time_.fixedDeltaTime);
        }
        for (auto& [type, sys] : systems_) {
            sys->afterSimulate(*this);
        }
        runCoroutines(Phase::Physics);
        time_.inFixedStep = false;
        runPendingStarts();
    }
    // The slack in the loop test can let a step begin a hair too early and leave a tiny negative
    // remainder, which is dropped.
    if (accumulator_ < 0.0) {
        accumulator_ = 0.0;
    }

    dispatch(Hook::Update);
    runDelayedCalls();
    runCoroutines(Phase::Frame);
    for (auto& [type, sys] : systems_) {
        sys->tweens(*this);
    }
    for (auto& [type, sys] : systems_) {
        sys->animate(*this);
    }
    dispatch(Hook::LateUpdate);
    // Queued destruction takes effect only here, so objects destroyed during the frame can still
    // be reached by the hooks that follow. Compaction comes after it because destruction empties
    // further slots.
    flushDestroyed();
    compactHookLists();
    for (auto& [type, sys] : systems_) {
        sys->endFrame(*this);
    }
}

void World::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        step(frameTime_);
    }
}

void World::stepSeconds(float seconds) {
    if (seconds <= 0.0f || frameTime_ <= 0.0f) {
        return;
    }
    // Rounds up to whole frames. The small subtraction absorbs division error: 0.1 seconds at 0.02
    // a frame may come out a hair above 5 and must give 5 frames, not 6, while 0.11 gives 6.
    stepFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4)));
}

// --- delayed calls ---

void World::invoke(Component& target, std::string_view operation, float delay, float repeatRate) {
    // A negative delay counts as zero. The call is never made from here, only by a later pass of
    // runDelayedCalls().
    delayed_.push_back(Delayed{Ref<Component>(&target), std::string(operation),
                               time_.time + std::max(0.0f, delay), repeatRate, false});
}

// An empty operation name matches every call pending on the target, which is how
// releaseComponent() clears them all.
void World::cancelInvoke(const Component& target, std::string_view operation) {
    for (auto& d : delayed_) {
        if (d.target.get() == &target && (operation.empty() || d.operation == operation)) {
            d.done = true;
        }
    }
}

bool World::isInvoking(const Component& target, std::string_view operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
        return !d.done && d.target.get() == &target && (operation.empty() || d.operation == operation);
    });
}

void World::runDelayedCalls() {
    // Calls added by the operations below lie past this count and wait for the next frame, even
    // with no delay.
    const size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        Delayed& d = delayed_[i];
        if (d.done) {
            continue;
        }
        Component* target = d.target.get();
        if (target == nullptr) {
            d.done = true;
            continue;
        }
        if (time_.time + kTimeEpsilon < d.due) {
            continue;
        }
        // Rescheduled before the call, so that a cancel made by the operation itself sticks. The
        // period is added to the old due time to avoid drift: due at 1.0 with a rate of 0.5 and
        // reached at 2.1, it runs once now and is next due at 1.5, so it catches up one call a
        // frame.
        if (d.rate > 0.0f) {
            d.due += d.rate;
        } else if (d.rate == 0.0f) {
            d.due = time_.time + kTimeEpsilon;  // a zero rate repeats once a frame, never in a tight loop
        } else {
            d.done = true;
        }
        const std::string operation = d.operation;  // the call may add entries and move the vector
        if (target->type().findOperation(operation) == nullptr) {
            Log::error("{}: {} has no operation \"{}\" to call", target->gameObject().path(), target->type().name,
                       operation);
            // Dropped even if it repeats, so the error is logged once and not on every period. The
            // entry is addressed by index here, not through the reference.
            delayed_[i].done = true;
            continue;
        }
        target->callOperation(operation);
    }
    eraseIf(delayed_, [](const Delayed& d) { return d.done; });

    // destroy() without a delay only queues the object, so no hook can change this list during the
    // loop. flushDestroyed() removes the object later in the same frame.
    for (auto& [object, due] : timedDestroy_) {
        if (object && time_.time + kTimeEpsilon >= due) {
            destroy(*object);
            object.reset();
        }
    }
    eraseIf(timedDestroy_, [](const auto& p) { return !p.first; });
}

// --- timed sequences ---

CoroutineHandle World::startCoroutine(Component& owner, Coroutine coroutine) {
    // From here on the raw handle owns the sequence's frame, so each way out must either destroy
    // it or store it in an entry.
    Coroutine::Handle h = coroutine.release();
    if (!h) {
        return 0;
    }
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("{}: a timed sequence cannot start while the object is inactive", owner.gameObject().path());
        h.destroy();
        return 0;
    }
    auto entry = std::make_unique<Scheduled>();
    entry->root = h;
    entry->owner = &owner;
    entry->object = &owner.gameObject();
    entry->id = ++lastCoroutine_;
    Scheduled& ref = *entry;
    coroutines_.push_back(std::move(entry));
    // The sequence runs at once up to its first real wait. One that finishes in that run still
    // returns its own number, while 0 means it did not start.
    const CoroutineHandle id = ref.id;
    if (advance(ref, Phase::Start)) {
        finishEntry(ref);
    }
    return id;
}

// A frame must not be destroyed while it is executing, so a sequence that stops itself is only
// marked here. advance() then returns true, and its caller comes back to this method once the
// frame is no longer running. Clearing the handle prevents a second destroy.
void World::finishEntry(Scheduled& entry) {
    entry.dead = true;
    if (&entry != executing_ && entry.root) {
        entry.root.destroy();
        entry.root = {};
    }
}

void World::stopCoroutine(CoroutineHandle handle) {
    for (auto& e : coroutines_) {
        if (e->id == handle && !e->dead) {
            finishEntry(*e);
        }
    }
}

void World::stopCoroutines(const Component& owner) {
    for (auto& e : coroutines_) {
        if (!e->dead && e->owner.get() == &owner) {
            finishEntry(*e);
        }
    }
}

void World::stopCoroutinesOf(const GameObject& object) {
    for (auto& e : coroutines_) {
        if (!e->dead && e->object == &object) {
            finishEntry(*e);
        }
    }
}

size_t World::runningCoroutines() const {
    return static_cast<size_t>(std::count_if(coroutines_.begin(), coroutines_.end(), [](const auto& e) { return !e->dead; }));
}

// Ties each wait to its phase. In Phase::Start only a sequence with no wait can go on, so a new
// one stops at its first wait. A condition that is not set counts as met, and a set one is
// evaluated once a frame at most per wait.
bool World::ready(const CoroutinePromise& p, Phase phase) const {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Child: return false;
        case WaitKind::PhysicsStep: return phase == Phase::Physics && time_.fixedStepCount > p.afterFrame;
        case WaitKind::Frame: return phase == Phase::Frame && time_.frameCount > p.afterFrame;
        case WaitKind::ScaledTime:
            return phase == Phase::Frame && time_.frameCount > p.afterFrame && time_.time + kTimeEpsilon >= p.until;
        case WaitKind::UnscaledTime:
            return phase == Phase::Frame && time_.frameCount > p.afterFrame &&
                   time_.unscaledTime + kTimeEpsilon >= p.until;
        case WaitKind::Condition:
            return phase == Phase::Frame && time_.frameCount > p.afterFrame && (!p.condition || p.condition());
    }
    return false;
}

// Returns true when the entry is finished or stopped and may be cleaned up, and false when it
// still waits. The guard caps a sequence that never truly waits; it carries on in a later pass.
bool World::advance(Scheduled& entry, Phase phase) {
    // Resume the innermost sequence for as long as it can go on; a finished child hands back to its parent at
    // once, as a plain function call would.
    for (int guard = 0; guard < 10000 && !entry.dead; ++guard) {
        Coroutine::Handle h = entry.root;
        // Follows the chain of nested sequences down to the innermost. If that child is done, its
        // frame is destroyed and the parent's wait is lifted, so the parent is the one resumed
        // below.
        while (h.promise().wait == WaitKind::Child && h.promise().child) {
            Coroutine::Handle child = h.promise().child;
            if (child.done()) {
                child.destroy();
                h.promise().child = {};
                h.promise().wait = WaitKind::None;
                break;
            }
            h = child;
        }
        if (h.done()) {
            return true;
        }
        if (!ready(h.promise(), phase)) {
            return false;
        }
        // Cleared before resuming, because the sequence writes its next wait while it runs and
        // clearing afterwards would erase it.
        h.promise().wait = WaitKind::None;
        h.promise().condition = nullptr;
        // Saved and restored because the resumed code may start another sequence, which comes back
        // through this method.
        Scheduled* outer = executing_;
        executing_ = &entry;
        h.resume();
        executing_ = outer;
        if (entry.dead) {
            return true;  // stopped from inside itself
        }
        if (h.done() && h == entry.root) {
            return true;
        }
    }
    return entry.dead;
}

void World::runCoroutines(Phase phase) {
    // Sequences started during this pass have already had their first run in startCoroutine(), so
    // they are left for the next one.
    const size_t count = coroutines_.size();
    for (size_t i = 0; i < count; ++i) {
        Scheduled* e = coroutines_[i].get();
        if (e->dead) {
            continue;
        }
        if (!e->owner) {
            finishEntry(*e);
            continue;
        }
        if (advance(*e, phase)) {
            finishEntry(*e);
        }
    }
    // Apart from the destructor, entries leave the list only here, after the loop, so indices and
    // references hold while sequences start and stop one another.
    eraseIf(coroutines_, [](const auto& e) {
        if (e->dead && e->root) {
            e->root.destroy();
        }
        return e->dead;
    });
}

// --- destruction ---

void World::destroy(GameObject& object, float delay) {
    // The delay runs on scaled time, so it stands still while the game is paused. The object is
    // not marked as pending until the time is up, and searches find it until then.
    if (delay > 0.0f) {
        timedDestroy_.emplace_back(Ref<GameObject>(&object), time_.time + delay);
        return;
    }
    if (object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Component& component) {
    // The object and its children reach the transform through raw pointers, so it lives exactly as
    // long as the object.
    if (&component == &component.gameObject().transform()) {
        Log::error("{}: a transform cannot be destroyed without its object", component.gameObject().path());
        return;
    }
    if (component.destroying_) {
        return;
    }
    componentDestroyQueue_.emplace_back(&component);
}

void World::destroyImmediate(GameObject& object) { destroyObjectNow(object); }

void World::flushDestroyed() {
    // Indexing lets destroy hooks queue further components, which are handled in this same loop. A
    // component queued while the objects below are destroyed waits for the next flush.
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        if (Component* c = componentDestroyQueue_[i].get()) {
            destroyComponentNow(*c);
        }
    }
    componentDestroyQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (GameObject* o = destroyQueue_[i].get()) {
            destroyObjectNow(*o);
        }
    }
    destroyQueue_.clear();
}

// Cuts each tie the world has to a component: hook slots, pending start, sequences and delayed
// calls. Any left over would point at freed memory. Sequences and calls are matched through their
// Refs, so that is done before markDead().
void World::releaseComponent(Component& c) {
    c.destroying_ = true;
    ++GameObject::structureStamp_;
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (c.hookSlot_[h] >= 0) {
            hookLists_[h][static_cast<size_t>(c.hookSlot_[h])] = nullptr;
            c.hookSlot_[h] = -1;
            hookListDirty_[h] = true;
        }
    }
    if (c.startSlot_ >= 0) {
        pendingStart_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
    stopCoroutines(c);
    cancelInvoke(c, {});
    c.markDead();
}

void World::destroyComponentNow(Component& c) {
    if (c.running_) {
        disableHooks(c);
    }
    // A component that never awoke gets no onDestroy(), so the two hooks pair up.
    if (c.awoken_) {
        c.onDestroy();
    }
    releaseComponent(c);
    GameObject& obj = c.gameObject();
    eraseIf(obj.components_, [&](const auto& p) { return p.get() == &c; });
}

// Runs the destroy hooks through a whole subtree, a parent before its children, without freeing
// anything. Every object therefore still exists in memory while any of these hooks runs.
void World::runDestroyHooks(GameObject& object) {
    object.destroyPending_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.destroying_) {
            if (c.awoken_) {
                c.onDestroy();
            }
            releaseComponent(c);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        runDestroyHooks(*object.children_[i]);
    }
    object.markDead();
}

void World::destroyObjectNow(GameObject& object) {
    // Deactivating first gives the running components their onDisable() before onDestroy(), across
    // the whole subtree.
    if (object.activeInHierarchy_) {
        activate(object, false);
    }
    stopCoroutinesOf(object);
    runDestroyHooks(object);
    std::unique_ptr<GameObject> owned = unlink(object);
    // `owned` deletes the subtree here.
}

// --- instantiation ---

std::unique_ptr<GameObject> World::copyTree(const GameObject& original, GameObject* parent,
                                            std::vector<std::pair<const GameObject*, GameObject*>>& objectMap,
                                            std::vector<std::pair<const Component*, Component*>>& componentMap) {
    // Builds the copy detached: it knows its parent, but the parent does not list it until link(),
    // and no hooks run. The two maps pair each original with its copy for remapReferences().
    std::unique_ptr<GameObject> copy(new GameObject(*this, original.name_));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->parent_ = parent;
    copy->transform_->parent_ = parent != nullptr ? parent->transform_ : nullptr;
    copy->scene_ = parent ? parent->scene_ : activeScene_;
    const Transform& from = *original.transform_;
    copy->transform_->setLocalPosition(from.localPosition());
    copy->transform_->setLocalRotation(from.localRotation());
    copy->transform_->setLocalScale(from.localScale());
    objectMap.emplace_back(&original, copy.get());
    componentMap.emplace_back(original.transform_, copy->transform_);
    for (const auto& comp : original.components_) {
        // The new object already has its own transform, whose values were copied above, so cloning
        // this one would give it a second.
        if (comp.get() == original.transform_ || comp->destroying_) {
            continue;
        }
        if (!comp->type_->clone) {
            Log::error("{}: {} cannot be copied and is left out of the copy", original.path(), comp->type_->name);
            continue;
        }
        std::unique_ptr<Component> c = comp->type_->clone(*comp);
        // The clone is tied to its new object, transform and type before it is stored, as later
        // steps such as remapping read its type.
        c->gameObject_ = copy.get();
        c->transform_ = copy->transform_;
        c->type_ = comp->type_;
        c->enabled_ = comp->enabled_;
        componentMap.emplace_back(comp.get(), c.get());
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : original.children_) {
        if (!child->destroyPending_) {
            copy->children_.push_back(copyTree(*child, copy.get(), objectMap, componentMap));
        }
    }
    return copy;
}

namespace {

// Returns the copy paired with the key, or null when the key is outside the copied tree. A linear
// search, so the cost of remapping grows with references times tree size.
template <class Map, class Key>
auto lookup(const Map& map, Key key) -> decltype(map.front().second) {
    for (const auto& [from, to] : map) {
        if (from == key) {
            return to;
        }
    }
    return nullptr;
}

// Redirects references that point into the copied tree and leaves all others alone. If A refers to
// its child B and to an outside C, the copy of A refers to the copy of B and still to C. Returns
// whether anything changed.
bool remapValue(Value& v, const std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                const std::vector<std::pair<const Component*, Component*>>& components) {
    if (auto* o = std::get_if<ObjectRefValue>(&v.data)) {
        if (GameObject* to = lookup(objects, o->object)) {
            o->object = to;
            return true;
        }
    } else if (auto* c = std::get_if<ComponentRefValue>(&v.data)) {
        if (Component* to = lookup(components, c->component)) {
            c->component = to;
            return true;
        }
    } else if (auto* list = std::get_if<ValueList>(&v.data)) {
        bool changed = false;
        for (auto& e : *list) {
            // The call stands before the || so that it runs for each element; the other way round,
            // the first change would stop the remapping of the rest.
            changed = remapValue(e, objects, components) || changed;
        }
        return changed;
    }
    return false;
}

bool holdsReferences(const TypeDesc& d) {
    const ValueKind k = d.kind == ValueKind::List ? d.element : d.kind;
    return k == ValueKind::ObjectRef || k == ValueKind::ComponentRef;
}

}  // namespace

void World::remapReferences(const std::vector<std::pair<const GameObject*, GameObject*>>& objectMap,
                            const std::vector<std::pair<const Component*, Component*>>& componentMap) {
    for (const auto& [from, to] : componentMap) {
        // Each type lists only its own fields, so the walk goes up the base types to reach
        // inherited references.
        for (const TypeInfo* t = &to->type(); t != nullptr; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                if (!holdsReferences(f.desc)) {
                    continue;
                }
                Value v = f.get(*to);
                // The field is written back only when something changed, so setters are not
                // triggered for references that stay as they were.
                if (remapValue(v, objectMap, componentMap)) {
                    f.set(*to, v);
                }
            }
        }
    }
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::pair<const GameObject*, GameObject*>> objectMap;
    std::vector<std::pair<const Component*, Component*>> componentMap;
    std::unique_ptr<GameObject> copy = copyTree(original, parent, objectMap, componentMap);
    // Done before activation, so that awake() in the copy sees its own parts and not those of the
    // original.
    remapReferences(objectMap, componentMap);
    GameObject& ref = link(std::move(copy), parent);
    updateActivation(ref);
    return ref;
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    std::vector<std::pair<const GameObject*, GameObject*>> objectMap;
    std::vector<std::pair<const Component*, Component*>> componentMap;
    std::unique_ptr<GameObject> copy = copyTree(original, parent, objectMap, componentMap);
    remapReferences(objectMap, componentMap);
    GameObject& ref = link(std::move(copy), parent);
    // The pose is set once the parent is linked and before activation, so awake() and onEnable()
    // already find the copy in its final place.
    ref.transform().setPosition(position);
    ref.transform().setRotation(rotation);
    updateActivation(ref);
    return ref;
}

}  // namespace engine
