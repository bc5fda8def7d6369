#include "game/enemies/DebugKeys.h"

namespace game::debugkeys {
namespace {

// A setting of the run, not of a level: resetting the level's statics leaves it alone.
bool keysOn = false;

}  // namespace

bool enabled() { return keysOn; }
void setEnabled(bool on) { keysOn = on; }

}  // namespace game::debugkeys
