/*
 * Forwards a component's enabling, delayed calls and coroutines to the world holding its object,
 * and runs reflected operations by name. The world is reached through gameObject_, so whatever
 * forwards to it needs an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

// Leaves the object, transform, lifecycle flags and hook slots at their defaults, so a copy starts
// unattached, unawoken and in no frame-hook list.
Component::Component(const Component& other) : Object(other), type_(other.type_), enabled_(other.enabled_) {}

World& Component::world() const { return gameObject_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Without an object there is no world to tell, so the flag alone is kept.
    if (gameObject_ == nullptr) {
        enabled_ = enabled;
        return;
    }
    world().setComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !destroying_;
}

// The negative rate, where invokeRepeating passes its interval, marks a single call.
void Component::invoke(std::string_view operation, float delay) { world().invoke(*this, operation, delay, -1.0f); }

void Component::invokeRepeating(std::string_view operation, float delay, float rate) {
    world().invoke(*this, operation, delay, rate);
}

void Component::cancelInvoke(std::string_view operation) { world().cancelInvoke(*this, operation); }
void Component::cancelInvoke() { world().cancelInvoke(*this, {}); }
bool Component::isInvoking(std::string_view operation) const { return world().isInvoking(*this, operation); }

CoroutineHandle Component::startCoroutine(Coroutine coroutine) {
    return world().startCoroutine(*this, std::move(coroutine));
}

void Component::stopCoroutine(CoroutineHandle handle) { world().stopCoroutine(handle); }
void Component::stopAllCoroutines() { world().stopCoroutines(*this); }

// An unknown name returns false silently, while a failing call also logs its error. The caller's
// result is written only on success.
bool Component::callOperation(std::string_view operation, const ValueList& args, Value* result) {
    const OperationInfo* op = type_ != nullptr ? type_->findOperation(operation) : nullptr;
    if (op == nullptr) {
        return false;
    }
    Value out;
    std::string error;
    if (!op->call(this, args, out, error)) {
        Log::error("{}.{} on {}: {}", type_->name, operation, gameObject_->path(), error);
        return false;
    }
    if (result != nullptr) {
        *result = std::move(out);
    }
    return true;
}

}  // namespace engine
