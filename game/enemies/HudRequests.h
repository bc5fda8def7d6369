#pragma once
// What the enemies ask of the HUD's level-result flow, which is reached by the names its own pages give it:
// `ShowLevelFailMessage(index)`, `ShowWaveCompleteMessage()`, `Settarget()`. Each request is skipped when there is
// no HUD in the level or the HUD does not answer to that name yet. The HUD's own fields (the target text, the
// gunship alert) are typed and written directly.

#include <cstdint>

namespace game::hud {

/// The level fails with message `index`: 0 a numbered target killed out of order, 1 the secret agent killed,
/// 2 the kill timer ran out, 3 out of lives, 4 a civilian killed.
void showLevelFailMessage(int32_t index);

/// The wave is cleared: the HUD shows its wave banner.
void showWaveCompleteMessage();

/// The HUD's target display shows kills " / " target again.
void settarget();

/// The target text reads kills " / " target now (written on the HUD directly; nothing without a HUD).
void showKillsOfTarget();

/// Shows the gunship alert object of the HUD when there is one.
void showChopperAlert();

/// Whether a fail message has been asked for in this level (its HUD), or the level has ended already; after it
/// no kill starts the final bullet and nothing pays.
bool levelFailRequested();

}  // namespace game::hud
