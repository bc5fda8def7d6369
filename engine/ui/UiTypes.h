#pragma once

namespace engine {

/// Registers the interface's components, their fields and operations with reflection. Safe to call more than
/// once; the UiSystem calls it when created.
///
/// A widget's event appears to scene files and the console as three parallel lists, NAMETargets (object paths),
/// NAMEOperations and NAMEArguments (text, empty for none): the nth call targets the nth object with the nth
/// operation and argument. Plain lists keep scene files simple and let copies of a prefab point their calls at
/// their own objects.
void registerUiTypes();

}  // namespace engine
