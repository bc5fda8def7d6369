#pragma once

namespace engine {

/// Registers the core's own reflected types (Transform, ...). Safe to call more than once.
void registerCoreTypes();

}  // namespace engine
