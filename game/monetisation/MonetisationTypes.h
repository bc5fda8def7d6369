#pragma once

namespace engine {
class Console;
}

namespace game {

/// Registers the advert manager, the toast overlay and the keeper of persistent objects.
void registerMonetisationTypes();

/// `expect toast "TEXT"`: the latest toast shown reads TEXT. Other `expect` lines go to the engine's command.
void addMonetisationCommands(engine::Console& console);

}  // namespace game
