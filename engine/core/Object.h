#pragma once
// Identity of engine objects and weak references to them.
//
// Every game object and component carries a life token. A Ref<T> keeps the token, not the object, and reads as
// null once the object has been destroyed, so a reference held across frames (a static such as the HUD's
// published instance included) can never dangle.

#include <cstdint>
#include <memory>

namespace engine {

class Object;

struct LifeToken {
    Object* target = nullptr;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    // A copy is a new object: it gets its own identity.
    Object(const Object&) : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { token_->target = nullptr; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->target != nullptr; }

private:
    friend class World;
    // Called when destruction begins for real: every Ref to this object reads null from here on.
    void markDead() { token_->target = nullptr; }

    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference reads naturally as `= nullptr`
    Ref(T* target) {        // NOLINT: references are taken from plain pointers all the time
        if (target != nullptr) {
            token_ = target->lifeToken();
            ptr_ = target;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return token_ && token_->target != nullptr ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
