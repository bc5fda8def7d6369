/*
 * Drives the platform's Social service: awake brings it up and reports the app's activation, and
 * FBLogIn acts as a switch between logging in and logging out. No login state is held here; it is
 * asked of the service at each click. Without a platform all of it does nothing.
 */
#include "game/monetisation/FacebookController.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/LogSystem.h"

namespace game {

engine::Ref<FacebookController> FacebookController::instance;

namespace {

// Gives null when the world has no platform, so each caller tests the result before using it.
engine::platform::Social* socialOf(const engine::World& world) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr ? &platform->social() : nullptr;
}

}  // namespace

void FacebookController::awake() {
    instance = this;
    engine::platform::Social* social = socialOf(world());
    if (social == nullptr) {
        return;
    }
    // The service can already be up when this component wakes. It is then not initialised a second
    // time, and only the activation is reported.
    if (social->initialized()) {
        LogSystem::Log("------- FB already initialized call activate app");
        social->activateApp();
        return;
    }
    LogSystem::Log("------- FB not initialized call Init");
    // The callback captures the service and not `this`, so it stays valid if the component is
    // destroyed before the answer comes. Activation is reported only after a successful start.
    social->init([social](bool ok) {
        LogSystem::Log("------ InitCallback");
        if (!ok) {
            LogSystem::LogError("Failed to Initialize the Facebook SDK");
            return;
        }
        LogSystem::Log("------- FB initialized successfully");
        social->activateApp();
    });
}

void FacebookController::onDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void FacebookController::FBLogIn() {
    engine::platform::Social* social = socialOf(world());
    if (social == nullptr) {
        return;
    }
    if (social->loggedIn()) {
        FBLogOut();
        return;
    }
    // `granted` is a copy of the permissions asked for, taken when the login starts. The lines
    // logged on success list that request and are not read from the result.
    social->login(perms, [granted = perms](const engine::platform::LoginResult& result) {
        if (!result.ok()) {
            LogSystem::Log("User cancelled login");
            return;
        }
        LogSystem::Log("------ FB login successfull");
        for (const std::string& permission : granted) {
            LogSystem::Log(permission);
        }
    });
}

void FacebookController::FBLogOut() {
    if (engine::platform::Social* social = socialOf(world())) {
        social->logout();
    }
}

void FacebookController::registerType() {
    engine::Registry::instance()
        .define<FacebookController>("FacebookController")
        .field("perms", &FacebookController::perms)
        .op("FBLogIn", &FacebookController::FBLogIn)
        .op("FBLogOut", &FacebookController::FBLogOut)
        .op("FBShare", &FacebookController::FBShare)
        .staticField("instance", &instance);
}

}  // namespace game
