#pragma once

namespace game {

/// Registers the advert manager, the toast overlay and the keeper of persistent objects.
void registerMonetisationTypes();

}  // namespace game
