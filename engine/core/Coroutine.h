#pragma once
// Timed sequences as C++20 coroutines.
//
//   Coroutine Reload() {
//       co_await WaitForSeconds{1.5f};      // scaled time: paused by time scale 0
//       co_await WaitForSecondsRealtime{1}; // unscaled time
//       co_await WaitUntil{[this] { return ready; }};
//       co_await NextFrame{};
//       co_await NextPhysicsStep{};
//       co_await Other();                   // runs another sequence to its end
//   }
//
// A sequence is started by Component::startCoroutine, runs at once up to its first wait, and is resumed by the
// world after the frame updates (after the physics step for NextPhysicsStep). It stops when its object is
// deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t { None, Frame, PhysicsStep, ScaledTime, UnscaledTime, Condition, Child };

struct CoroutinePromise;

class Coroutine {
public:
    using promise_type = CoroutinePromise;
    using Handle = std::coroutine_handle<CoroutinePromise>;

    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { destroy(); }

    /// Hands the frame over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence inside another runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<CoroutinePromise> parent);
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct CoroutinePromise {
    WaitKind wait = WaitKind::None;
    double until = 0.0;             // for timed waits
    int64_t afterFrame = 0;         // for Frame / PhysicsStep waits: the counter value at suspension
    std::function<bool()> condition;
    Coroutine::Handle child;        // a nested sequence this one waits for (owned here)

    Coroutine get_return_object() { return Coroutine(Coroutine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~CoroutinePromise() {
        if (child) {
            child.destroy();
        }
    }
};

/// A running sequence, as returned by startCoroutine (0 when it did not start).
using CoroutineHandle = uint64_t;

namespace detail {
// Fills in the promise's wait from the world's clock; defined with the scheduler.
void suspendFor(CoroutinePromise& promise, WaitKind kind, double seconds);
}  // namespace detail

template <WaitKind Kind>
struct TimedWait {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<CoroutinePromise> h) const {
        detail::suspendFor(h.promise(), Kind, seconds);
    }
    void await_resume() const noexcept {}
};

using WaitForSeconds = TimedWait<WaitKind::ScaledTime>;
using WaitForSecondsRealtime = TimedWait<WaitKind::UnscaledTime>;
using NextFrame = TimedWait<WaitKind::Frame>;
using NextPhysicsStep = TimedWait<WaitKind::PhysicsStep>;

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<CoroutinePromise> h) {
        h.promise().wait = WaitKind::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

inline void Coroutine::await_suspend(std::coroutine_handle<CoroutinePromise> parent) {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = release();
}

}  // namespace engine
