/*
 * Puts an engine together in three independent steps: reflected types, the services of one world,
 * and the console commands that drive those services. Installing a service is skipped when the
 * world already has one of that type, so a second call adds nothing. The command handlers keep no
 * state and look their service up in the context's world each time they run, which is why they can
 * report a world that lacks it. Scene loading and navigation are tied together here by a listener,
 * so the order of installation matters.
 */
#include "engine/runtime/Runtime.h"

#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/console/Console.h"
#include "engine/core/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Platform.h"
#include "engine/platform/DeviceCommands.h"
#include "engine/platform/WebCommands.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void registerEngineTypes() {
    registerCoreTypes();
    registerRenderTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerAnimTypes();
    registerAudioTypes();
    registerUiTypes();
    registerTweenTypes();
}

// The order of the blocks is the frame-loop order, so moving one changes when its service runs.
// Each check leaves a service that is already there untouched, including its configuration.
void installEngineSystems(World& world, const std::filesystem::path& contentDir) {
    if (world.system<Input>() == nullptr) {
        world.addSystem<Input>();
    }
    if (world.system<UiSystem>() == nullptr) {
        UiSystem::install(world);
    }
    if (world.system<platform::Platform>() == nullptr) {
        world.addSystem<platform::Platform>();
    }
    // Has to come before the navigation block, which dereferences the scene manager without
    // checking it.
    if (world.system<SceneManager>() == nullptr) {
        world.addSystem<SceneManager>(world, contentDir);
    }
    if (world.system<Physics>() == nullptr) {
        world.addSystem<Physics>();
    }
    if (world.system<NavSystem>() == nullptr) {
        // The listener is added only along with a new NavSystem, so repeated calls do not build
        // the mesh twice per scene. It holds references to the world and the NavSystem, and both
        // must still exist whenever a scene finishes loading.
        NavSystem& nav = world.addSystem<NavSystem>();
        // Each scene's walkable surface comes from its static colliders, once they are all in place.
        world.system<SceneManager>()->addSceneLoadedListener(
            [&world, &nav](const std::string&, int) { nav.build(world); });
    }
    if (world.system<Tweens>() == nullptr) {
        Tweens::install(world);
    }
    if (world.system<AnimationSystem>() == nullptr) {
        // The content directory reaches the keyframes only when the system is created here.
        world.addSystem<AnimationSystem>().keyframes().setContentDir(contentDir);
    }
    if (world.system<AudioSystem>() == nullptr) {
        world.addSystem<AudioSystem>();
    }
}

namespace {

bool pointerCommand(CommandContext& ctx) {
    // This range still lets three arguments through; the exact counts are checked below, once the
    // verb is known.
    if (!ctx.requireArgs(2, 4)) {
        return false;
    }
    const std::string& verb = ctx.arg(0).text;
    PointerAction action = PointerAction::Down;
    if (verb == "down") {
        action = PointerAction::Down;
    } else if (verb == "up") {
        action = PointerAction::Up;
    } else if (verb == "click") {
        action = PointerAction::Click;
    } else if (verb == "drag") {
        action = PointerAction::Drag;
    } else {
        return ctx.wrongArguments();
    }
    Vec2 delta(0.0f);
    // Only drag takes a distance, and it needs both parts: "drag PATH 10 -5" gives delta (10, -5),
    // while "drag PATH 10" is refused. The other verbs accept just the path and pass a zero delta.
    if (action == PointerAction::Drag) {
        if (ctx.argCount() != 4) {
            return ctx.wrongArguments();
        }
        if (!ctx.number(ctx.arg(2), delta.x) || !ctx.number(ctx.arg(3), delta.y)) {
            return false;
        }
    } else if (ctx.argCount() != 2) {
        return ctx.wrongArguments();
    }
    UiSystem* ui = ctx.world().system<UiSystem>();
    if (ui == nullptr) {
        return ctx.fail("this world has no interface");
    }
    std::string error;
    if (!ui->pointerAtPath(ctx.arg(1).text, action, delta, &error)) {
        return ctx.fail(error);
    }
    return true;
}

// `nav debug on|off`: the navigation mesh drawn over the main view (F3 in a window).
bool navCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 2)) {
        return false;
    }
    if (ctx.arg(0).text != "debug") {
        return ctx.wrongArguments();
    }
    const std::string& state = ctx.arg(1).text;
    // Any other word is refused before the world is touched, so the comparison with "on" further
    // down can take everything else as off.
    if (state != "on" && state != "off") {
        return ctx.wrongArguments();
    }
    NavSystem* nav = ctx.world().system<NavSystem>();
    if (nav == nullptr) {
        return ctx.fail("this world has no navigation");
    }
    nav->showDebug = state == "on";
    return true;
}

}  // namespace

void addEngineCommands(Console& console) {
    console.addCommand("pointer", "pointer down|up|click|drag PATH [DX DY]", pointerCommand);
    console.addCommand("nav", "nav debug on|off", navCommand);
    platform::addPlatformCommands(console);
    platform::addWebCommands(console);
    platform::addDeviceCommands(console);
}

}  // namespace engine
