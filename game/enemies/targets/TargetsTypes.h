#pragma once
// The moving targets and balloons of the bonus ranges, for the registry.

namespace game {

void registerTargetsTypes();

}  // namespace game
