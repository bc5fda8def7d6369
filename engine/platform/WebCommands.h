#pragma once
// Console commands of the network services: `net online|offline|auto` sets the reachability the game sees,
// `net` prints it; `expect opened "URL"` checks that the URL opener accepted this address in the run.

namespace engine {
class Console;
}

namespace engine::platform {

/// Adds `net` and extends `expect` (which must already be there) with `opened`.
void addWebCommands(Console& console);

}  // namespace engine::platform
