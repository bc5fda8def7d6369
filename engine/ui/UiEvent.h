#pragma once
// What a widget does when used: an event with persistent calls, authored in scene files, and listeners added by
// the game's code at run time.
//
// A persistent call names an operation registered with reflection and whom to call it on: every component of a
// target object that has it (as a message by name), or one component. Its argument is text, read as the
// operation's first parameter wants it ("3", "0.5", "true", an enum entry, an object path); without one, an event
// that carries a value (a slider's new value, a toggle's state, a drop-down's index) passes that value.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;

struct PersistentCall {
    Ref<GameObject> target;   // every component of this object with the operation
    Ref<Component> component; // or this one component, when set
    std::string operation;
    std::string argument;     // empty: none, or the event's own value
};

namespace detail {
/// Runs one persistent call for `owner`'s event; faults are logged with the owner's path.
void runPersistentCall(const PersistentCall& call, const Value& eventValue, const Component& owner);
/// Whether `owner` still exists after a call that may have destroyed it (a scene load from a button).
bool stillAlive(const Ref<Component>& owner);
}  // namespace detail

template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1, "an interface event carries at most one value");

public:
    using Listener = std::function<void(A...)>;

    std::vector<PersistentCall> calls;

    UiEvent() = default;
    // A copy (an instantiated widget) keeps the authored calls; run-time listeners belong to whoever added them.
    UiEvent(const UiEvent& other) : calls(other.calls) {}
    UiEvent& operator=(const UiEvent& other) {
        calls = other.calls;
        return *this;
    }

    /// Adds a run-time listener; the id removes it again.
    int addListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Runs the persistent calls, then the listeners. Stops if a call destroys `owner`, which holds this event.
    void invoke(Component& owner, A... args) {
        const Ref<Component> alive(&owner);
        const Value eventValue = toValue(args...);
        for (size_t i = 0; i < calls.size(); ++i) {
            const PersistentCall call = calls[i];  // a call may edit the list
            detail::runPersistentCall(call, eventValue, owner);
            if (!detail::stillAlive(alive)) {
                return;
            }
        }
        for (size_t i = 0; i < listeners_.size(); ++i) {
            const Listener listener = listeners_[i].second;  // a listener may add or remove listeners
            listener(args...);
            if (!detail::stillAlive(alive)) {
                return;
            }
        }
    }

private:
    static Value toValue() { return {}; }
    template <class V>
    static Value toValue(V v) {
        return Value(v);
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
