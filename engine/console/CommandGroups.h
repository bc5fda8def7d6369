#pragma once
// The engine's commands, in groups by what they drive. Private to engine/console.

#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class Console;
class Prefs;

void addStateCommands(Console& console);   // seed, prefs, static(s), load, step, frames, timescale, log, quit
void addObjectCommands(Console& console);  // get, set, call, send, find, active
void addInputCommands(Console& console);   // key, touch
void addExpectCommands(Console& console);  // expect, until

/// A key of the store as a value: int, float or string, or none when the key is missing.
Value prefsValue(const Prefs& prefs, std::string_view key);

}  // namespace engine
