#pragma once
// The squad-AI package: soldiers that patrol, wander and search, notice enemies by team and line of sight, take
// cover, fire bursts of pooled bullets, take damage through hit boxes and go limp when they die.
//
// An agent is one scene object (its body) carrying a TargetRecord, a BehaviourController, a CoverFinder, an
// AgentHealth, an AgentGun, an AimController, an AgentAnimation and an AgentSound, with a HitBox on each limb
// collider below it. One SquadController per scene holds every target record by team. The game derives its own
// classes from AgentHealth, HitBox and AgentGun to add its rules; reflection finds the package's fields and
// operations on those derived classes through their base.

#include <cstdint>

#include "engine/core/Reflection.h"

namespace squadai {

/// What an agent does while it has no enemy to fight.
enum class IdleBehaviour : int32_t { None = 0, Search = 1, Patrol = 2, Wander = 3 };

/// How an agent fights: a berserker runs at its target firing; a tactical agent fires from cover.
enum class AgentType : int32_t { Berserker = 0, Tactical = 1 };

/// Which covers the cover finder prefers.
enum class CoverSeekMethod : int32_t { Nearest = 0, AwayFromTarget = 1, AdvanceTowardTarget = 2 };

/// What an agent is doing at the moment (read by the animation component, tests and the console).
enum class AgentActivity : int32_t { Idle = 0, Override = 1, Engage = 2, Dead = 3 };

/// Registers every component of the package with the reflection registry. Safe to call more than once.
void registerSquadTypes();

}  // namespace squadai

namespace engine {
template <>
struct EnumTraits<squadai::IdleBehaviour> {
    static const EnumInfo& info();
};
template <>
struct EnumTraits<squadai::AgentType> {
    static const EnumInfo& info();
};
template <>
struct EnumTraits<squadai::CoverSeekMethod> {
    static const EnumInfo& info();
};
template <>
struct EnumTraits<squadai::AgentActivity> {
    static const EnumInfo& info();
};
}  // namespace engine
