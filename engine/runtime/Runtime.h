#pragma once
// The whole engine in one place: every module's reflected types, every service a world of the game needs, and
// the console commands that belong to services rather than to the console itself. The executable, scenario
// tests and tools start a world through these so that they all run the same engine.

#include <filesystem>

namespace engine {

class World;
class Console;

/// Registers the reflected types of every engine module. Safe to call more than once.
void registerEngineTypes();

/// Adds the services in frame-loop order: input, interface events, platform notifications, scenes, physics,
/// tweens, animation, audio (headless until a frontend swaps the audio backend).
void installEngineSystems(World& world, const std::filesystem::path& contentDir);

/// Console commands of the services: `pointer down|up|click|drag PATH [DX DY]`.
void addEngineCommands(Console& console);

}  // namespace engine
