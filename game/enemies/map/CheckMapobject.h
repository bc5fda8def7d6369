#pragma once
// An agent's marker: its icon on the mini-map (a tinted sprite lying in the world, which the player's top-down
// map camera sees), the number or kill countdown floating above it, and in team battle its name and health bar.
// Icons of agents farther than 50 units from the map camera are pinned to the map's edge in their direction.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeptLookup.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class WorldBar;
class WorldSprite;
class WorldText;
}  // namespace engine

namespace game {

class playercontroller;
class AIHealth;
class AIproperties;

class CheckMapobject : public engine::Component {
public:
    static constexpr float kMapRadius = 50.0f;  // icons farther away sit on the map's edge
    static constexpr float kIconScale = 10.0f;

    engine::Ref<engine::GameObject> Iconobj;  // the map icon; detached from the agent on the first frame
    engine::Ref<engine::WorldSprite> MiniMap;  // the icon's sprite (its colour)
    bool DontChecknow = false;  // dead or frozen agent: the marker rests
    engine::Ref<engine::GameObject> Nametext;  // number or countdown above the agent, a world text (optional)
    engine::Ref<engine::GameObject> Playerobj;
    engine::Ref<playercontroller> _playerref;
    engine::Ref<engine::GameObject> Healthbartransform;  // the agent's health bar in the world (team battle)
    engine::Ref<engine::WorldBar> Healthbarimg;  // its fill
    engine::Ref<engine::WorldText> Usernametext;  // the agent's display name (team battle)
    engine::Vec3 currentpos{0.0f};
    engine::Vec3 playerpos{0.0f};
    engine::Vec3 newpos{0.0f};
    engine::Vec3 Mappos{0.0f};
    engine::Vec3 healthbarpos{0.0f};

    void start() override;
    void lateUpdate() override;

    /// The secret agent's icon turns cyan.
    void ChangeMapColor();
    /// Shows the agent's whole seconds left to be killed above it.
    void ActivateTimer();

    /// Where the icon of an agent at `agent` lies on a map whose camera is at `mapCamera`: in the ground plane,
    /// where the agent stands when it is within 50 units of the camera horizontally, else 50 units from the
    /// camera in its direction.
    static engine::Vec3 iconPosition(const engine::Vec3& mapCamera, const engine::Vec3& agent);

    static void registerType();

private:
    void placeIcon();
    void showNumber(int32_t number);
    void faceThePlayer(engine::GameObject& label) const;
    void setIconColor(const engine::Color& color);
    AIHealth* health() const;
    engine::Vec3 mapCameraPosition() const;
    bool showsNumber_ = false;
    mutable engine::KeptLookup<AIHealth> health_;  // asked for every frame
};

}  // namespace game
