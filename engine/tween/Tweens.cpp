/*
 * Runs tweens, which move a transform, a colour's alpha or a caller's value from a start to an end
 * over time. The starting methods check their input and queue a Tween through add; each pass of
 * tweens() then hands every queued tween to advance, which counts down the delay, calls begin
 * once, works out the current leg and lets apply ease the progress and set write the value.
 * Cancelling or finishing only marks a tween as ended and raises anyEnded_, and the end of the
 * pass removes the marked ones. That delay is what lets callbacks start and cancel tweens in the
 * middle of a pass.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace engine {

// The kind decides what read and set touch and how apply shapes the progress. A new kind needs a
// case in set, and one in read unless its start is always given up front.
enum class Tweens::Kind : uint8_t {
    Move,
    Path,
    Scale,
    Rotate,
    Punch,
    Shake,
    Fade,
    FloatValue,
    VectorValue,
    FloatOperation,
    VectorOperation,
};

// One queued tween. It waits out delayLeft, becomes started in begin, runs through its legs and is
// ended by finish, a cancel, a lost target or a refused operation. An ended tween may stay in the
// list until the pass is over, so code that walks the list has to check the flag.
struct Tweens::Tween {
    TweenId id = 0;
    Kind kind = Kind::Move;
    TweenParams params;
    Ref<GameObject> object;
    Ref<Component> receiver;  // the colour holder of a fade, the receiver of an update operation
    // These two flags remember that a target was given. A null reference alone could not tell a
    // value tween without an owner from a tween whose object has been destroyed.
    bool hasObject = false;
    bool hasReceiver = false;
    const FieldInfo* colorField = nullptr;
    std::string operation;
    ValueList argument;  // one slot, rewritten every frame so that the call allocates nothing
    std::function<void(float)> onFloat;
    std::function<void(const Vec3&)> onVector;
    std::vector<Vec3> path;            // path[0] is the start, read when the delay ends
    std::vector<float> pathDistances;  // distance along the path at each point
    Vec3 from{0.0f};  // a fade keeps its alphas in x; a punch and a shake keep the rest value here
    Vec3 to{0.0f};    // a punch and a shake keep their amount here
    bool fixedStart = false;  // `from` is known already (a "from" tween, a value, a punch taking over)
    float delayLeft = 0.0f;
    float progress = 0.0f;  // in the current leg, 0..1
    int64_t legs = 0;       // legs completed
    bool started = false;
    bool paused = false;
    bool ended = false;
};

namespace {

Vec3 mix(const Vec3& a, const Vec3& b, float e) {
    // Exact at both ends, so that the last frame lands on the target to the bit.
    if (e == 0.0f) {
        return a;
    }
    if (e == 1.0f) {
        return b;
    }
    return a + (b - a) * e;
}

// Uniform Catmull-Rom from p1 to p2; the path's end points stand in as their own missing neighbours.
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    // The weights reduce to p1 at u = 0 and to p2 at u = 1, so the curve passes through the path's
    // points and neighbouring segments meet; p0 and p3 only shape the tangents.
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vec3 pointOnPath(const std::vector<Vec3>& path, const std::vector<float>& distances, float s) {
    // Curves such as easeOutBack go outside 0..1, and there the path holds its end point instead
    // of running on past it.
    if (s <= 0.0f) {
        return path.front();
    }
    // A total distance of 0 means that all points coincide; leaving here also keeps the search
    // below from working on an empty length.
    if (s >= 1.0f || distances.back() <= 0.0f) {
        return path.back();
    }
    const float wanted = s * distances.back();
    // Finds the first point beyond the wanted distance; the segment starts one point earlier. With
    // distances 0, 3, 7 and s = 0.5, wanted is 3.5, the search gives index 2, the segment is 1 and
    // u = 0.5 / 4 = 0.125. Since wanted is above 0 the index is at least 1, and the min guards
    // against rounding at the far end.
    const auto it = std::upper_bound(distances.begin(), distances.end(), wanted);
    const size_t segment = std::min(static_cast<size_t>(it - distances.begin()), path.size() - 1) - 1;
    const float length = distances[segment + 1] - distances[segment];
    const float u = length > 0.0f ? (wanted - distances[segment]) / length : 1.0f;
    const size_t last = path.size() - 1;
    return catmullRom(path[segment == 0 ? 0 : segment - 1], path[segment], path[segment + 1],
                      path[std::min(segment + 2, last)], u);
}

const FieldInfo* colorFieldOf(const Component& component) {
    const FieldInfo* field = component.type().findField("color");
    // The kind is checked as well as the name, because a field called "color" may hold something
    // without an alpha.
    return field != nullptr && field->desc.kind == ValueKind::Color ? field : nullptr;
}

TweenCallback callbackFor(std::function<void()> fn) {
    TweenCallback callback;
    callback.function = std::move(fn);
    return callback;
}

TweenCallback callbackFor(std::string operation, GameObject* target, Value argument) {
    TweenCallback callback;
    callback.operation = std::move(operation);
    callback.target = target;
    callback.argument = std::move(argument);
    return callback;
}

}  // namespace

// --- parameters ---

TweenParams& TweenParams::withOnStart(std::function<void()> fn) {
    onStart = callbackFor(std::move(fn));
    return *this;
}
TweenParams& TweenParams::withOnStart(std::string operation, GameObject* target, Value argument) {
    onStart = callbackFor(std::move(operation), target, std::move(argument));
    return *this;
}
TweenParams& TweenParams::withOnComplete(std::function<void()> fn) {
    onComplete = callbackFor(std::move(fn));
    return *this;
}
TweenParams& TweenParams::withOnComplete(std::string operation, GameObject* target, Value argument) {
    onComplete = callbackFor(std::move(operation), target, std::move(argument));
    return *this;
}

// --- the system ---

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tweens* Tweens::current() {
    World* world = World::current();
    return world != nullptr ? world->system<Tweens>() : nullptr;
}

Tweens& Tweens::install(World& world) {
    // Installing twice is harmless: the second call returns the system already there, with its
    // running tweens.
    if (Tweens* existing = world.system<Tweens>()) {
        return *existing;
    }
    return world.addSystem<Tweens>();
}

Tweens::Tween& Tweens::add(Kind kind, GameObject* object, TweenParams&& params) {
    // Each Tween is allocated on its own, so the reference returned here stays good when later
    // additions make the list grow.
    auto tween = std::make_unique<Tween>();
    tween->id = ++lastId_;
    tween->kind = kind;
    tween->object = object;
    tween->hasObject = object != nullptr;
    tween->params = std::move(params);
    // A negative delay counts as none, so the leftover time computed in advance is never longer
    // than the frame.
    tween->delayLeft = std::max(0.0f, tween->params.delay);
    for (TweenCallback* callback : {&tween->params.onStart, &tween->params.onComplete}) {
        // Only callbacks that send an operation need a target, and one chosen by the caller is
        // kept.
        if (callback->operation.empty() || callback->target) {
            continue;
        }
        // The tween is still queued and runs; its message is just not sent, since call skips a
        // null target.
        if (object == nullptr) {
            Log::error("a value tween without an object cannot send {}: give it a target", callback->operation);
        }
        callback->target = object;  // by default the message goes to the tweened object
    }
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tweens::Tween* Tweens::find(TweenId id) const {
    for (const auto& tween : tweens_) {
        // An ended tween counts as gone even before it is removed, so an id stops working at the
        // moment of the cancel or finish.
        if (tween->id == id && !tween->ended) {
            return tween.get();
        }
    }
    return nullptr;
}

// --- transforms ---

TweenId Tweens::moveTo(GameObject& object, const Vec3& target, TweenParams params) {
    Tween& tween = add(Kind::Move, &object, std::move(params));
    // The start is not read here but in begin, so the move sets off from wherever the object is
    // when the delay ends.
    tween.to = target;
    return tween.id;
}

TweenId Tweens::moveFrom(GameObject& object, const Vec3& start, TweenParams params) {
    Tween& tween = add(Kind::Move, &object, std::move(params));
    // The current position is the target, so it must be read before the set below moves the
    // object. That set happens at once, not after the delay, so the object waits at its start;
    // fixedStart keeps begin from reading the start again.
    tween.to = read(tween);
    tween.from = start;
    tween.fixedStart = true;
    set(tween, start);
    return tween.id;
}

TweenId Tweens::moveAlongPath(GameObject& object, std::vector<Vec3> points, TweenParams params) {
    // Checked before add, so nothing is queued; 0 is the id that stands for no tween.
    if (points.empty()) {
        Log::error("a path tween of {} has no points", object.path());
        return 0;
    }
    Tween& tween = add(Kind::Path, &object, std::move(params));
    tween.path.reserve(points.size() + 1);
    // Adding this slot also guarantees at least two points, which the segment search in
    // pointOnPath needs.
    tween.path.push_back(Vec3(0.0f));  // the start, read when the delay ends
    tween.path.insert(tween.path.end(), points.begin(), points.end());
    tween.pathDistances.assign(tween.path.size(), 0.0f);
    tween.to = points.back();
    return tween.id;
}

TweenId Tweens::scaleTo(GameObject& object, const Vec3& target, TweenParams params) {
    Tween& tween = add(Kind::Scale, &object, std::move(params));
    tween.to = target;
    return tween.id;
}

TweenId Tweens::scaleFrom(GameObject& object, const Vec3& start, TweenParams params) {
    Tween& tween = add(Kind::Scale, &object, std::move(params));
    tween.to = read(tween);
    tween.from = start;
    tween.fixedStart = true;
    set(tween, start);
    return tween.id;
}

TweenId Tweens::rotateTo(GameObject& object, const Vec3& degrees, TweenParams params) {
    Tween& tween = add(Kind::Rotate, &object, std::move(params));
    // Angles are mixed axis by axis as plain numbers, with no search for the shortest way: going
    // from 0 to 360 makes a full turn.
    tween.to = degrees;
    return tween.id;
}

TweenId Tweens::rotateFrom(GameObject& object, const Vec3& degrees, TweenParams params) {
    Tween& tween = add(Kind::Rotate, &object, std::move(params));
    tween.to = read(tween);
    tween.from = degrees;
    tween.fixedStart = true;
    set(tween, degrees);
    return tween.id;
}

TweenId Tweens::punchScale(GameObject& object, const Vec3& amount, TweenParams params) {
    Tween& tween = add(Kind::Punch, &object, std::move(params));
    tween.to = amount;
    // A punch still ringing hands over its rest scale; reading the scale mid-kick would make taps grow it.
    for (const auto& other : tweens_) {
        // The new tween is in the list already, so it has to skip itself.
        if (other.get() == &tween || other->ended || other->kind != Kind::Punch || other->object != &object) {
            continue;
        }
        // A punch still in its delay has not kicked yet, so there is no rest scale to take over
        // and begin will read the scale as usual.
        if (other->started) {
            tween.from = other->from;
            tween.fixedStart = true;
            set(tween, other->from);
        }
        // The older punch is dropped without its onComplete. It is marked and not erased, since
        // this call may come from a callback while the pass is walking the list.
        other->ended = true;
        anyEnded_ = true;
    }
    return tween.id;
}

TweenId Tweens::shakePosition(GameObject& object, const Vec3& amount, TweenParams params) {
    Tween& tween = add(Kind::Shake, &object, std::move(params));
    tween.to = amount;
    return tween.id;
}

// --- colour ---

TweenId Tweens::fadeTo(GameObject& object, float alpha, TweenParams params) {
    for (const auto& component : object.components()) {
        // The first live component with a colour field takes the fade. The field is looked up once
        // here and kept for the later reads and writes.
        if (const FieldInfo* field = component->alive() ? colorFieldOf(*component) : nullptr) {
            Tween& tween = add(Kind::Fade, &object, std::move(params));
            tween.receiver = component.get();
            tween.hasReceiver = true;
            tween.colorField = field;
            tween.to = Vec3(alpha, 0.0f, 0.0f);
            return tween.id;
        }
    }
    Log::error("cannot fade {}: no component of it has a colour named \"color\"", object.path());
    return 0;
}

TweenId Tweens::fadeFrom(GameObject& object, float alpha, TweenParams params) {
    const TweenId id = fadeTo(object, alpha, std::move(params));
    Tween* tween = find(id);
    // A failed fadeTo has logged the reason already, and its id 0 finds no tween.
    if (tween == nullptr) {
        return 0;
    }
    // The present alpha becomes the target, so it is read before the set below overwrites it.
    tween->to = read(*tween);
    tween->from = Vec3(alpha, 0.0f, 0.0f);
    tween->fixedStart = true;
    set(*tween, tween->from);
    return id;
}

// --- values ---

TweenId Tweens::valueTo(GameObject* owner, float from, float to, std::function<void(float)> update,
                        TweenParams params) {
    Tween& tween = add(Kind::FloatValue, owner, std::move(params));
    tween.onFloat = std::move(update);
    tween.from = Vec3(from, 0.0f, 0.0f);
    tween.to = Vec3(to, 0.0f, 0.0f);
    // Both ends come from the caller, so begin has nothing to read. The update function is first
    // called when the tween is first applied, not here.
    tween.fixedStart = true;
    return tween.id;
}

TweenId Tweens::valueTo(GameObject* owner, const Vec3& from, const Vec3& to,
                        std::function<void(const Vec3&)> update, TweenParams params) {
    Tween& tween = add(Kind::VectorValue, owner, std::move(params));
    tween.onVector = std::move(update);
    tween.from = from;
    tween.to = to;
    tween.fixedStart = true;
    return tween.id;
}

TweenId Tweens::valueTo(Component& receiver, std::string_view operation, float from, float to,
                        TweenParams params) {
    // The receiver's object is tracked too, so the tween waits while that object is inactive, and
    // is covered by cancel, pause and isTweening for it.
    Tween& tween = add(Kind::FloatOperation, &receiver.gameObject(), std::move(params));
    tween.receiver = &receiver;
    tween.hasReceiver = true;
    tween.operation = operation;
    // Makes the single slot that set overwrites on each application; without it argument[0] would
    // not exist.
    tween.argument.assign(1, Value(from));
    tween.from = Vec3(from, 0.0f, 0.0f);
    tween.to = Vec3(to, 0.0f, 0.0f);
    tween.fixedStart = true;
    return tween.id;
}

TweenId Tweens::valueTo(Component& receiver, std::string_view operation, const Vec3& from, const Vec3& to,
                        TweenParams params) {
    Tween& tween = add(Kind::VectorOperation, &receiver.gameObject(), std::move(params));
    tween.receiver = &receiver;
    tween.hasReceiver = true;
    tween.operation = operation;
    tween.argument.assign(1, Value(from));
    tween.from = from;
    tween.to = to;
    tween.fixedStart = true;
    return tween.id;
}

namespace {
Component* firstWithOperation(const GameObject& object, std::string_view operation) {
    for (const auto& component : object.components()) {
        // The receiver is settled when the tween starts: the first live component that has the
        // operation gets every value, and the others get none.
        if (component->alive() && component->type().findOperation(operation) != nullptr) {
            return component.get();
        }
    }
    Log::error("cannot tween a value into {}: no component of it has the operation {}", object.path(), operation);
    return nullptr;
}
}  // namespace

TweenId Tweens::valueTo(GameObject& object, std::string_view operation, float from, float to,
                        TweenParams params) {
    Component* receiver = firstWithOperation(object, operation);
    return receiver != nullptr ? valueTo(*receiver, operation, from, to, std::move(params)) : 0;
}

TweenId Tweens::valueTo(GameObject& object, std::string_view operation, const Vec3& from, const Vec3& to,
                        TweenParams params) {
    Component* receiver = firstWithOperation(object, operation);
    return receiver != nullptr ? valueTo(*receiver, operation, from, to, std::move(params)) : 0;
}

// --- control ---

int Tweens::cancel(const GameObject& object) {
    int stopped = 0;
    for (const auto& tween : tweens_) {
        if (!tween->ended && tween->object == &object) {
            // Ending a tween this way does not itself call onComplete; only finish does that.
            tween->ended = true;
            ++stopped;
        }
    }
    anyEnded_ = anyEnded_ || stopped > 0;
    return stopped;
}

bool Tweens::cancel(TweenId id) {
    Tween* tween = find(id);
    if (tween == nullptr) {
        return false;
    }
    tween->ended = true;
    anyEnded_ = true;
    return true;
}

void Tweens::cancelAll() {
    for (const auto& tween : tweens_) {
        tween->ended = true;
    }
    anyEnded_ = true;
}

bool Tweens::isTweening(const GameObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& tween) { return !tween->ended && tween->object == &object; });
}

bool Tweens::isRunning(TweenId id) const { return find(id) != nullptr; }

void Tweens::pause(const GameObject& object) {
    for (const auto& tween : tweens_) {
        // Ended tweens need no check here, as advance looks at their ended flag anyway.
        if (tween->object == &object) {
            tween->paused = true;
        }
    }
}

void Tweens::resume(const GameObject& object) {
    for (const auto& tween : tweens_) {
        if (tween->object == &object) {
            tween->paused = false;
        }
    }
}

void Tweens::pause(TweenId id) {
    if (Tween* tween = find(id)) {
        tween->paused = true;
    }
}

void Tweens::resume(TweenId id) {
    if (Tween* tween = find(id)) {
        tween->paused = false;
    }
}

int Tweens::count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->ended; }));
}

// --- the frame ---

void Tweens::tweens(World& world) {
    // Tweens started by callbacks during this pass wait for the next frame; the Tween objects themselves stay
    // put while the list grows, so a reference held across a callback stays good.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        advance(*tweens_[i], world.time());
    }
    if (anyEnded_) {
        // Removal waits until the loop is over, because erasing earlier would shift the indices
        // and destroy a Tween whose callback is still running. The flag saves the scan in passes
        // where nothing ended.
        std::erase_if(tweens_, [](const auto& tween) { return tween->ended; });
        anyEnded_ = false;
    }
}

bool Tweens::targetGone(const Tween& tween) const {
    return (tween.hasObject && !tween.object) || (tween.hasReceiver && !tween.receiver);
}

void Tweens::advance(Tween& tween, const Time& time) {
    if (tween.ended || tween.paused) {
        return;
    }
    // Must come before anything that follows the object or receiver reference, as both may have
    // been destroyed since the last pass.
    if (targetGone(tween)) {
        tween.ended = true;
        anyEnded_ = true;
        return;
    }
    // An inactive object freezes its tweens: neither the delay nor the progress advances, and they
    // carry on from the same point once it is active again.
    if (tween.hasObject && !tween.object->activeInHierarchy()) {
        return;
    }
    float dt = tween.params.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
    if (!tween.started) {
        tween.delayLeft -= dt;
        if (tween.delayLeft > 0.0f) {
            return;
        }
        // The remainder goes into the first leg so that timing does not depend on the frame rate.
        // With a delay of 0.5 and frames of 0.2, the third frame leaves -0.1, so the tween starts
        // with 0.1 already played.
        dt = -tween.delayLeft;  // what is left of the frame after the delay runs out
        tween.delayLeft = 0.0f;
        begin(tween);
        // onStart may have cancelled the tween or destroyed its target, and going on would follow
        // a dead reference.
        if (tween.ended || targetGone(tween)) {
            return;  // onStart cancelled it
        }
    }
    const TweenParams& p = tween.params;
    const bool pingPong = p.loop == LoopType::PingPong;
    // -1 means endless. Without looping there is one leg whatever loops says, and a loop count of
    // 0 is raised to 1.
    const int64_t totalLegs = p.loop == LoopType::None ? 1 : (p.loops < 0 ? -1 : std::max(p.loops, 1));
    // No duration means no division by it. With a finite count the tween jumps to the end of its
    // last leg, so the code below finishes it in this same pass.
    if (p.time <= 0.0f) {
        tween.progress = 1.0f;
        tween.legs = totalLegs < 0 ? 0 : totalLegs - 1;
    } else {
        tween.progress += dt / p.time;
    }
    if (tween.progress < 1.0f) {
        // Legs are counted from 0, so under PingPong the odd ones run backwards.
        apply(tween, tween.progress, pingPong && tween.legs % 2 == 1);
        return;
    }
    // Whole legs at once: a long frame may finish several short ones.
    const auto whole = static_cast<int64_t>(std::floor(tween.progress));
    if (totalLegs >= 0 && tween.legs + whole >= totalLegs) {
        // The end is applied at exactly 1, not at the overshot progress. Under PingPong an even
        // number of legs ends backwards: with 2 legs, (2 - 1) % 2 is 1, so the value comes to rest
        // at its start.
        apply(tween, 1.0f, pingPong && (totalLegs - 1) % 2 == 1);
        finish(tween);
        return;
    }
    // With a time of 0.5 and a frame of 1.25, progress reaches 2.5: two legs are added and 0.5
    // carries over. Keeping the remainder stops loops from drifting, and the leg count keeps the
    // PingPong direction right.
    tween.legs += whole;
    tween.progress -= static_cast<float>(whole);
    apply(tween, tween.progress, pingPong && tween.legs % 2 == 1);
}

void Tweens::begin(Tween& tween) {
    // Set before onStart runs, so a punch started from that callback sees this one as started and
    // can take over its rest scale.
    tween.started = true;
    if (tween.kind == Kind::Path) {
        tween.path.front() = read(tween);
        for (size_t i = 1; i < tween.path.size(); ++i) {
            // Distances are the straight lines between points, not the length of the curve. They
            // share out the progress: segments of 3 and 4 units take 3/7 and 4/7 of it.
            tween.pathDistances[i] = tween.pathDistances[i - 1] + math::distance(tween.path[i - 1], tween.path[i]);
        }
    } else if (!tween.fixedStart) {
        tween.from = read(tween);
    }
    call(tween.params.onStart);
}

void Tweens::apply(Tween& tween, float progress, bool backwards) {
    const float t = backwards ? 1.0f - progress : progress;
    switch (tween.kind) {
        case Kind::Punch:
            set(tween, tween.from + tween.to * evaluate(Ease::Punch, t));
            return;
        case Kind::Shake: {
            const float left = 1.0f - t;
            // New random offsets are drawn on every application, scaled per axis by the amount and
            // shrinking linearly with the time left.
            const Vec3 jitter(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f));
            set(tween, left > 0.0f ? tween.from + jitter * tween.to * left : tween.from);
            return;
        }
        case Kind::Path:
            set(tween, pointOnPath(tween.path, tween.pathDistances, evaluate(tween.params.ease, t)));
            return;
        default:
            set(tween, mix(tween.from, tween.to, evaluate(tween.params.ease, t)));
            return;
    }
}

Vec3 Tweens::read(const Tween& tween) const {
    const GameObject* object = tween.object.get();
    const bool local = tween.params.space == Space::Self;
    switch (tween.kind) {
        case Kind::Move:
        case Kind::Path:
        case Kind::Shake:
            return local ? object->transform().localPosition() : object->transform().position();
        case Kind::Scale:
        case Kind::Punch:
            return object->transform().localScale();
        case Kind::Rotate:
            return local ? object->transform().localEulerAngles() : object->transform().eulerAngles();
        case Kind::Fade: {
            const Value value = tween.colorField->get(*tween.receiver);
            const Color* color = value.as<Color>();
            // Alpha travels in x so that fades share the vector code; a value that does not read
            // as a colour counts as opaque.
            return Vec3(color != nullptr ? color->a : 1.0f, 0.0f, 0.0f);
        }
        default:
            // Value tweens have nothing in the world to read, so their given start is returned.
            return tween.from;
    }
}

void Tweens::set(Tween& tween, const Vec3& value) {
    GameObject* object = tween.object.get();
    const bool local = tween.params.space == Space::Self;
    switch (tween.kind) {
        case Kind::Move:
        case Kind::Path:
        case Kind::Shake:
            if (local) {
                object->transform().setLocalPosition(value);
            } else {
                object->transform().setPosition(value);
            }
            return;
        case Kind::Scale:
        case Kind::Punch:
            object->transform().setLocalScale(value);
            return;
        case Kind::Rotate:
            if (local) {
                object->transform().setLocalEulerAngles(value);
            } else {
                object->transform().setEulerAngles(value);
            }
            return;
        case Kind::Fade: {
            Component& holder = *tween.receiver;
            // The whole colour is fetched again on every write and only its alpha replaced, so
            // changes other code makes to red, green and blue during the fade are kept.
            const Value current = tween.colorField->get(holder);
            Color color = current.as<Color>() != nullptr ? *current.as<Color>() : Color{};
            color.a = value.x;
            tween.colorField->set(holder, Value(color));
            return;
        }
        case Kind::FloatValue:
            if (tween.onFloat) {
                tween.onFloat(value.x);
            }
            return;
        case Kind::VectorValue:
            if (tween.onVector) {
                tween.onVector(value);
            }
            return;
        case Kind::FloatOperation:
        case Kind::VectorOperation:
            tween.argument[0] = tween.kind == Kind::FloatOperation ? Value(value.x) : Value(value);
            // The first refused call ends the tween, so the error is logged once and not again on
            // each frame.
            if (!tween.receiver->callOperation(tween.operation, tween.argument)) {
                Log::error("a value tween of {} stopped: {} does not take it", tween.receiver->gameObject().path(),
                           tween.operation);
                tween.ended = true;
                anyEnded_ = true;
            }
            return;
    }
}

void Tweens::finish(Tween& tween) {
    // Marked before the callback, so inside onComplete this tween no longer counts as running, and
    // a new one can be started on the same object.
    tween.ended = true;
    anyEnded_ = true;
    call(tween.params.onComplete);
}

void Tweens::call(TweenCallback& callback) {
    // The two forms do not exclude each other: when both are filled in, the function runs first
    // and the message follows.
    if (callback.function) {
        callback.function();
    }
    if (callback.operation.empty()) {
        return;
    }
    // The target may have been destroyed since the tween was made; the message is then dropped
    // silently.
    if (GameObject* target = callback.target.get()) {
        target->sendMessage(callback.operation, callback.argument);
    }
}

// --- reflection ---

const EnumInfo& EnumTraits<LoopType>::info() {
    // The numbers have to stay equal to the enumerators' values, since reflection stores the enum
    // as an integer.
    static const EnumInfo info{"LoopType", {{"None", 0}, {"Restart", 1}, {"PingPong", 2}}};
    return info;
}

namespace {
int32_t consoleCancel(Ref<GameObject> object) {
    Tweens* tweens = Tweens::current();
    // The reference is tested before use, so a missing or destroyed object gives 0, the same as
    // having nothing to cancel.
    return tweens != nullptr && object ? tweens->cancel(*object) : 0;
}
bool consoleIsTweening(Ref<GameObject> object) {
    const Tweens* tweens = Tweens::current();
    return tweens != nullptr && object && tweens->isTweening(*object);
}
void consoleCancelAll() {
    if (Tweens* tweens = Tweens::current()) {
        tweens->cancelAll();
    }
}
int32_t consoleCount() {
    const Tweens* tweens = Tweens::current();
    return tweens != nullptr ? tweens->count() : 0;
}
}  // namespace

void registerTweenTypes() {
    // The static's initialiser runs once, however often this is called, so the class is not
    // defined twice in the registry.
    static const bool done = [] {
        Registry::instance()
            .defineClass("Tweens")
            .staticOp("cancel", &consoleCancel)
            .staticOp("isTweening", &consoleIsTweening)
            .staticOp("cancelAll", &consoleCancelAll)
            .staticOp("count", &consoleCount);
        return true;
    }();
    (void)done;
}

}  // namespace engine
