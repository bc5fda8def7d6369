#pragma once
// What a gunship's fall does to the level: it counts as one kill and, when it was the last target and every
// other goal is met, the level completes after a wait. One completion per level, however many gunships fall.

namespace game::chopperlevel {

/// Counts the kill on the HUD and asks for the level's completion `delay` seconds from now when the level is won
/// by it; shows what is left to do when a bomb or a hostage still waits.
void countGunshipKill(float delay);

}  // namespace game::chopperlevel
