#pragma once
// The tweening service: moves, scales, turns, fades and drives values over time, for the interface's page
// animations and the game's small motion effects. One Tweens system per world advances every tween at frame
// stage 5, after the frame updates and timed sequences and before the late updates.
//
//   Tweens::current()->scaleFrom(star, Vec3(0.0f),
//                                TweenParams().withTime(0.6f).withDelay(0.2f).withEase("spring"));
//
// Rules every tween follows:
// - A "to" tween reads its start value when its delay ends. A "from" tween takes the object's current value as
//   its end and puts the object on its start value at once, so that nothing shows at its final place during the
//   delay (a star that pops in after 0.4 s is invisible until then).
// - Time is scaled unless ignoreTimeScale: at time scale 0 a scaled tween, its delay included, stands still.
// - While its object is inactive a tween keeps its state and does not advance, its delay included; it goes on
//   from where it was when the object is active again. A tween of a destroyed object is dropped silently,
//   without its completion.
// - The last frame of a tween puts the value exactly on its end; onComplete runs once, after that value is
//   applied. A looping tween without end never completes.
// - Loops: `loops` counts legs. Restart plays the leg `loops` times; PingPong plays there, back, there, ... for
//   `loops` legs in all, so 2 is there and back and ends on the start value. A negative count loops for ever.
//   The leg back is the leg there played backwards in time.
// - Rotations interpolate Euler angles (degrees) component by component, so a turn to y = 360 spins a full turn.
// - Several tweens of the same property of one object all run; the one started last wins each frame. A new punch
//   replaces a running punch of the same object and keeps its rest scale, so rapid taps never make it grow.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class GameObject;
struct FieldInfo;

enum class LoopType : uint8_t { None, Restart, PingPong };

template <>
struct EnumTraits<LoopType> {
    static const EnumInfo& info();
};

/// Identifies one tween for cancel and queries; 0 is no tween.
using TweenId = uint64_t;

/// Something to do when a tween starts or completes: a function, or an operation sent by name to an object
/// (GameObject::sendMessage). With both set, both run, the function first.
struct TweenCallback {
    std::function<void()> function;
    std::string operation;
    Ref<GameObject> target;  // null: the tweened object
    Value argument;

    bool empty() const { return !function && operation.empty(); }
};

struct TweenParams {
    float time = 1.0f;   // seconds per leg; 0 or less jumps to the end on the first frame after the delay
    float delay = 0.0f;  // seconds before the start
    Ease ease = Ease::OutExpo;  // the common set's default
    LoopType loop = LoopType::None;
    int loops = -1;  // legs when looping, negative: for ever
    bool ignoreTimeScale = false;
    Space space = Space::World;  // move, rotate and shake: Self for local coordinates
    TweenCallback onStart;       // when the delay is over, before the first value is applied
    TweenCallback onComplete;

    TweenParams& withTime(float seconds) { time = seconds; return *this; }
    TweenParams& withDelay(float seconds) { delay = seconds; return *this; }
    TweenParams& withEase(Ease e) { ease = e; return *this; }
    /// Any case; an unknown name logs one error and eases linearly.
    TweenParams& withEase(std::string_view name) { ease = easeNamed(name); return *this; }
    TweenParams& withLoop(LoopType type, int legs = -1) { loop = type; loops = legs; return *this; }
    TweenParams& unscaled(bool on = true) { ignoreTimeScale = on; return *this; }
    TweenParams& local(bool on = true) { space = on ? Space::Self : Space::World; return *this; }
    TweenParams& withOnStart(std::function<void()> fn);
    TweenParams& withOnStart(std::string operation, GameObject* target = nullptr, Value argument = {});
    TweenParams& withOnComplete(std::function<void()> fn);
    TweenParams& withOnComplete(std::string operation, GameObject* target = nullptr, Value argument = {});
};

class Tweens final : public WorldSystem {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The tweens of the current world; null when it has none.
    static Tweens* current();
    /// The world's tweens, added when it has none. For set-up: never call it from inside a frame.
    static Tweens& install(World& world);

    // --- transforms ---
    TweenId moveTo(GameObject& object, const Vec3& target, TweenParams params = {});
    TweenId moveFrom(GameObject& object, const Vec3& start, TweenParams params = {});
    /// Moves through `points` (in params.space) on a smooth curve that passes every point, at an even pace
    /// over the whole path; the object starts from where it is when the delay ends.
    TweenId moveAlongPath(GameObject& object, std::vector<Vec3> points, TweenParams params = {});
    /// Local scale.
    TweenId scaleTo(GameObject& object, const Vec3& target, TweenParams params = {});
    TweenId scaleFrom(GameObject& object, const Vec3& start, TweenParams params = {});
    /// Euler angles in degrees.
    TweenId rotateTo(GameObject& object, const Vec3& degrees, TweenParams params = {});
    TweenId rotateFrom(GameObject& object, const Vec3& degrees, TweenParams params = {});
    /// Kicks the local scale by `amount` and lets it ring back to where it was; the ease is not used.
    TweenId punchScale(GameObject& object, const Vec3& amount, TweenParams params = {});
    /// Jitters the position by up to `amount` on each axis, dying away, and puts it back; the ease is not used.
    TweenId shakePosition(GameObject& object, const Vec3& amount, TweenParams params = {});

    // --- colour ---
    /// The alpha of the first component of `object` with a colour field named "color" (an image, a text).
    /// Logs an error and returns 0 when there is none.
    TweenId fadeTo(GameObject& object, float alpha, TweenParams params = {});
    TweenId fadeFrom(GameObject& object, float alpha, TweenParams params = {});

    // --- values ---
    /// Calls `update` every frame with the value. `owner` (may be null) ties the tween to an object: it stops
    /// with it, waits while it is inactive and is cancelled with it.
    TweenId valueTo(GameObject* owner, float from, float to, std::function<void(float)> update,
                    TweenParams params = {});
    TweenId valueTo(GameObject* owner, const Vec3& from, const Vec3& to, std::function<void(const Vec3&)> update,
                    TweenParams params = {});
    /// Calls the operation by name on `receiver` every frame with the value as its argument.
    TweenId valueTo(Component& receiver, std::string_view operation, float from, float to,
                    TweenParams params = {});
    TweenId valueTo(Component& receiver, std::string_view operation, const Vec3& from, const Vec3& to,
                    TweenParams params = {});
    /// The same on the first component of `object` that has the operation; logs an error and returns 0 when
    /// none has.
    TweenId valueTo(GameObject& object, std::string_view operation, float from, float to, TweenParams params = {});
    TweenId valueTo(GameObject& object, std::string_view operation, const Vec3& from, const Vec3& to,
                    TweenParams params = {});

    // --- control ---
    /// Stops every tween of `object` where it is, without completion. Returns how many were stopped.
    int cancel(const GameObject& object);
    /// False when the tween has already ended.
    bool cancel(TweenId id);
    void cancelAll();
    /// A tween of `object` is running or waiting for its delay (paused ones included).
    bool isTweening(const GameObject& object) const;
    bool isRunning(TweenId id) const;
    void pause(const GameObject& object);
    void resume(const GameObject& object);
    void pause(TweenId id);
    void resume(TweenId id);
    /// Tweens not yet ended.
    int count() const;

    void tweens(World& world) override;

private:
    struct Tween;
    enum class Kind : uint8_t;

    Tween& add(Kind kind, GameObject* object, TweenParams&& params);
    Tween* find(TweenId id) const;
    void advance(Tween& tween, const Time& time);
    void begin(Tween& tween);
    void apply(Tween& tween, float progress, bool backwards);
    void applyEnd(Tween& tween, bool backwards);
    void set(Tween& tween, const Vec3& value);
    Vec3 read(const Tween& tween) const;
    void finish(Tween& tween);
    static void call(TweenCallback& callback);
    bool targetGone(const Tween& tween) const;

    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId lastId_ = 0;
    bool anyEnded_ = false;
};

/// Registers LoopType and the console's tween operations ("Tweens.cancel", "Tweens.isTweening",
/// "Tweens.cancelAll", "Tweens.count"). Safe to call more than once.
void registerTweenTypes();

}  // namespace engine
