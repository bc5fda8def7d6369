#pragma once
// The one owner of the running level's counters. Every victim (soldier, agent, gunship) and every bonus (plate,
// balloon) goes through these helpers instead of doing the HUD's arithmetic itself, so that a kill or a coin is
// counted in exactly one place.

#include <cstdint>

namespace game::counters {

/// Adds `coins` to the bonus coins of this level and shows the latest bonus and the level's total on the HUD
/// (when there is one).
void addBonusCoins(int32_t coins);

/// Counts one enemy kill. True when this kill makes the kills equal the level's target (the kill that starts the
/// final bullet or the next wave); false for every other kill, and for kills past the target.
bool countKill();

}  // namespace game::counters
