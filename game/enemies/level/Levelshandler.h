#pragma once
// The level set-up of a gameplay scene. The scene holds every level of its map as an inactive group; on the first
// frame this activates the one group the player's selection asks for (a bonus group may stand in for career
// levels 3 and 7), switches fog on where the map wants it and, a moment later, picks the secret agent to spare.
// It also keeps the per-level start rotations of the aim camera.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Levelshandler : public engine::Component {
public:
    static engine::Ref<Levelshandler> Obj;  // the running scene's level set-up

    std::vector<engine::Ref<engine::GameObject>> Alllevels;  // career level groups
    std::vector<engine::Ref<engine::GameObject>> ChallengeLevels;  // challenge level groups
    engine::Ref<engine::GameObject> FreeWorld;  // the free-world group
    std::vector<engine::Vec2> CameraRotationValuesList;  // aim camera start (x, y) by level number - 1
    engine::Vec3 MainPlayerCameraAngle{0.0f, 0.0f, 0.0f};  // the aim camera's rotation, written every frame

    static constexpr float kGreenAiDelay = 0.5f;  // lets every agent of the group number itself first

    void awake() override;
    void start() override;

    /// The free-world objective page has been confirmed: its group comes to life.
    void EnableFreeWorld();
    /// Picks the secret agent among the numbered agents and marks it cyan on the mini-map.
    void AssignGreenAi();

    /// The level number a group's name carries: the part before the first "_", from character 5 on, all digits.
    /// None for a name too short or without such a number.
    static std::optional<int32_t> GroupNumber(std::string_view name);

    static void registerType();

private:
    void enableChallengeLevel();
    void enableCareerLevel();
    /// Deactivates every group of `groups` and activates those numbered `level`; the count activated.
    static int enableGroup(const std::vector<engine::Ref<engine::GameObject>>& groups, int32_t level, bool logNormal);
    void switchFogOn() const;
};

}  // namespace game
