#pragma once
// An animator transition written as one line of text, as scene files give them in the Animator's "transitions":
//
//   "*>Shoot1 Shoot1 blend=0.1"       from any state to Shoot1 when the trigger (or bool) Shoot1 is set
//   "Idle>Walk speed>0.1 !dead"       when the float speed is above 0.1 and the bool dead is false
//   "Standtosit>Sit exit=1"           once Standtosit has played through
//   "*>Hit hit self"                  may restart Hit while it plays
//
// FROM>TO first (FROM "*" for any state), then any of: NAME (true / set), !NAME (false), NAME>X, NAME<X,
// NAME=N, NAME!=N (N a whole number), exit=T (normalised exit time), blend=S (seconds), self.

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"

namespace engine {

/// False with the reason ("word 3 \"speed>\": expected a number after >") when the text is malformed.
bool parseTransition(std::string_view text, AnimatorTransition& out, std::string& error);
std::string formatTransition(const AnimatorTransition& transition);

}  // namespace engine
