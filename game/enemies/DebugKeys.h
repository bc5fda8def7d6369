#pragma once
// The testers' keys (Space turns every scripted soldier to shoot, S sends every gunship to attack) share their
// keys with the desktop's jump and walk-back, so they are off unless the run was started with --debug-keys.
// Their actions stay reachable from the console whatever this says.

namespace game::debugkeys {

bool enabled();
void setEnabled(bool on);

}  // namespace game::debugkeys
