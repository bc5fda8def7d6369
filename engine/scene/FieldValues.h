#pragma once
// JSON to reflected values: what a scene file may write for each kind of field. Private to engine/scene.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/scene/ContentDocument.h"

namespace engine {

/// Finds the object a reference path names; null with `reason` filled when there is none.
using ObjectResolver = std::function<GameObject*(std::string_view path, std::string& reason)>;

/// Whether a field of this kind holds object or component references (it is then set once every object exists).
bool holdsReferences(const TypeDesc& desc);

/// Converts `json` into a Value of the kind `desc` describes. References go through `resolve`, which may be
/// null when `desc` holds none. False with `reason` when the JSON does not fit.
bool jsonToValue(const nlohmann::ordered_json& json, const TypeDesc& desc, const ObjectResolver& resolve, Value& out,
                 std::string& reason);

/// Reads [x, y] / [x, y, z] for the object entries' own keys (position, rotation, scale).
bool jsonToVec3(const nlohmann::ordered_json& json, Vec3& out, std::string& reason);

}  // namespace engine
