#pragma once
// Small components for the scene tests: fields of every kind the loader writes, and a probe that records hooks.

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace scenetest {

enum class FireMode : int32_t { Single = 0, Burst = 3, Auto = 7 };

class Health : public engine::Component {
public:
    float hitPoints = 100.0f;
    engine::Ref<engine::GameObject> owner;
};

class Gun : public engine::Component {
public:
    bool safety = false;
    int32_t rounds = 0;
    float speed = 0.0f;
    std::string label;
    engine::Vec2 sight{0.0f};
    engine::Vec3 offset{0.0f};
    engine::Color tint;
    FireMode mode = FireMode::Single;
    engine::Ref<engine::GameObject> owner;
    engine::Ref<Health> target;
    std::vector<int32_t> clips;
    std::vector<FireMode> modes;
    std::vector<engine::Ref<engine::GameObject>> waypoints;
    std::vector<engine::Ref<Health>> squad;
};

// Writes one line per hook to `events`, with what the hook could see of the world at that moment.
class Probe : public engine::Component {
public:
    engine::Ref<Health> watched;
    static std::vector<std::string> events;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
};

/// Registers the components above (once).
void registerTestComponents();

}  // namespace scenetest

template <>
struct engine::EnumTraits<scenetest::FireMode> {
    static const engine::EnumInfo& info();
};
