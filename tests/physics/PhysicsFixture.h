#pragma once
// A small world with physics, and builders for the shapes the tests place in it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        resetStatics();
        registerCoreTypes();
        registerPhysicsTypes();
    }

    GameObject& box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>()->setSize(size);
        return o;
    }

    GameObject& sphere(const std::string& name, const Vec3& position, float radius, int layer = 0) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>()->setRadius(radius);
        return o;
    }

    /// A free body: no collider, so nothing it could touch disturbs the numbers.
    Rigidbody& freeBody(const Vec3& position, float mass = 1.0f) {
        GameObject& o = world.createObject("Body");
        o.transform().setPosition(position);
        Rigidbody* rb = o.addComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setUseGravity(false);
        return *rb;
    }

    /// Runs `n` physics steps (one per frame: the frame time is set to the physics step).
    void steps(int n) {
        world.setFrameTime(world.time().fixedDeltaTime);
        world.stepFrames(n);
    }

    World world;
    Physics& physics = world.addSystem<Physics>();
};

/// Counts the contact hooks its object receives.
class ContactCounter final : public Component {
public:
    void onTriggerEnter(Collider& other) override {
        ++enters;
        lastOther = &other;
    }
    void onTriggerExit(Collider& other) override {
        ++exits;
        lastOther = &other;
    }
    void onCollisionEnter(const Collision& c) override {
        ++collisions;
        last = c;
    }

    int enters = 0;
    int exits = 0;
    int collisions = 0;
    Collider* lastOther = nullptr;
    Collision last;
};

}  // namespace engine::test
