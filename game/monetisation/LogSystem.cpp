/*
 * Forwards the game's log calls to the engine's log and offers the same calls to the registry by
 * name.
 */
#include "game/monetisation/LogSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace game {

void LogSystem::Log(const std::string& msg) { engine::Log::info(std::string_view(msg)); }

void LogSystem::LogError(const std::string& msg) { engine::Log::error(std::string_view(msg)); }

void LogSystem::LogWarning(const std::string& msg) { engine::Log::warning(std::string_view(msg)); }

void LogSystem::SetDebugOn(int32_t isOn) { engine::Log::setEnabled(isOn == 1); }

// Registered with defineClass and static ops because the class has no instance state: the calls
// need no object in a scene.
void LogSystem::registerType() {
    engine::Registry::instance()
        .defineClass("LogSystem")
        .staticOp("Log", &LogSystem::Log)
        .staticOp("LogError", &LogSystem::LogError)
        .staticOp("LogWarning", &LogSystem::LogWarning)
        .staticOp("SetDebugOn", &LogSystem::SetDebugOn);
}

}  // namespace game
