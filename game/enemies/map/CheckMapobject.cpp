/*
 * Keeps an agent's mini-map icon and floating labels current. start detaches the icon, finds the
 * player and settles which labels show, by team, mode and target type. lateUpdate then moves the
 * icon through placeIcon and iconPosition, and turns the labels toward the player. showNumber
 * raises showsNumber_, which keeps a numbered label visible in solo mode and lets lateUpdate turn
 * it.
 */
#include "game/enemies/map/CheckMapobject.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldMarks.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/playercontroller.h"

namespace game {
namespace {

const engine::Color kAllyGreen{0.1f, 0.85f, 0.2f, 1.0f};
const engine::Color kEnemyRed{0.9f, 0.12f, 0.1f, 1.0f};
const engine::Color kSecretCyan{0.0f, 1.0f, 1.0f, 1.0f};

void setLabel(engine::GameObject& label, const std::string& text) {
    if (auto* t = label.getComponentInChildren<engine::WorldText>(true)) {
        t->text = text;
    }
}

}  // namespace

engine::Vec3 CheckMapobject::iconPosition(const engine::Vec3& mapCamera, const engine::Vec3& agent) {
    // Measured in the ground plane: the map camera flies high above the player, and its height must not pull the
    // icons toward the centre.
    engine::Vec3 offset{mapCamera.x - agent.x, 0.0f, mapCamera.z - agent.z};
    const float length = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    // An agent beyond the radius is shown on the rim in its true direction. Were the radius 25, an
    // offset of (30, 40) with length 50 would be scaled by 0.5 to (15, 20).
    if (length > kMapRadius) {
        offset *= kMapRadius / length;
    }
    // The offset runs from agent to camera, so subtracting it gives back the agent's own spot when
    // in range: camera x 10 and agent x 4 make an offset of 6, and 10 - 6 is 4.
    return {mapCamera.x - offset.x, 0.0f, mapCamera.z - offset.z};
}

void CheckMapobject::start() {
    if (Iconobj) {
        // Once detached, the icon no longer moves or turns with the agent, and placeIcon alone
        // positions it. The scale is set after detaching, so no parent's scale is mixed in.
        Iconobj->transform().setPosition(transform().position());
        Iconobj->transform().setParent(nullptr);
        Iconobj->transform().setLocalScale(engine::Vec3{kIconScale});
        // A sprite assigned in the scene is kept; the search only fills an empty field.
        if (!MiniMap) {
            MiniMap = Iconobj->getComponentInChildren<engine::WorldSprite>(true);
        }
    }
    _playerref = playercontroller::Obj;
    // Without a player this stays null, and lateUpdate then does nothing.
    Playerobj = _playerref ? &_playerref->gameObject() : nullptr;

    if (Nametext) {
        const AIHealth* h = health();
        if (UIcontrol::isSerialAiTarget && h != nullptr) {
            showNumber(h->AiRandomNumber);
        } else {
            Nametext->setActive(false);
        }
    }
    const AIproperties* agent = gameObject().getComponent<AIproperties>();
    if (agent == nullptr) {
        return;
    }
    // The team colour is the starting one; ChangeMapColor must run after this for its cyan to
    // last.
    setIconColor(agent->AIteamtype == AIproperties::Teamtype::Playerteam ? kAllyGreen : kEnemyRed);
    if (Menupage::IsSolomode) {
        // The name is team battle's; a numbered target keeps its number.
        if (Nametext && !showsNumber_) {
            Nametext->setActive(false);
        }
        if (Healthbartransform) {
            Healthbartransform->setActive(false);
        }
        return;
    }
    if (Nametext) {
        Nametext->setActive(true);
        setLabel(*Nametext, gameObject().name());
    }
    if (Usernametext) {
        Usernametext->text = gameObject().name();
    }
}

void CheckMapobject::lateUpdate() {
    // mapCameraPosition and faceThePlayer use Playerobj without a test of their own and rely on
    // this guard.
    if (DontChecknow || !_playerref || !Playerobj) {
        return;
    }
    const AIHealth* h = health();
    // While the agent is marked as hit, the label is rewritten on each pass, so it follows
    // AiKillTimer as it changes.
    if (UIcontrol::isKillAiWithinTime && h != nullptr && h->isHitBullet) {
        ActivateTimer();
    }
    placeIcon();
    if (Nametext && showsNumber_ && Nametext->activeInHierarchy()) {
        faceThePlayer(*Nametext);
    }
    if (!Menupage::IsSolomode && Healthbartransform) {
        faceThePlayer(*Healthbartransform);
        healthbarpos = Healthbartransform->transform().position();
    }
}

void CheckMapobject::ChangeMapColor() { setIconColor(kSecretCyan); }

void CheckMapobject::ActivateTimer() {
    const AIHealth* h = health();
    if (!Nametext || h == nullptr) {
        return;
    }
    showNumber(h->AiKillTimer);
}

void CheckMapobject::placeIcon() {
    if (!Iconobj) {
        return;
    }
    const engine::Vec3 agent = transform().position();
    const engine::Vec3 camera = mapCameraPosition();
    // Of these stored values only Mappos moves the icon. playerpos and newpos hold the offsets
    // from the camera before and after the limit to the radius, and both still carry the camera's
    // height.
    currentpos = {agent.x, 0.0f, agent.z};
    playerpos = camera - currentpos;
    Mappos = iconPosition(camera, agent);
    newpos = camera - Mappos;
    Iconobj->transform().setPosition(Mappos);
}

// Nametext is used here unchecked, so callers must test it first, as start and ActivateTimer do.
void CheckMapobject::showNumber(int32_t number) {
    Nametext->setActive(true);
    setLabel(*Nametext, std::to_string(number));
    showsNumber_ = true;
}

void CheckMapobject::faceThePlayer(engine::GameObject& label) const {
    const engine::Vec3 toPlayer = Playerobj->transform().position() - label.transform().position();
    // A label almost on top of the player gives no direction to normalize, so it keeps its last
    // rotation.
    if (engine::math::length(toPlayer) < 1e-4f) {
        return;
    }
    label.transform().setRotation(engine::math::lookRotation(engine::math::normalized(toPlayer), engine::math::kUp));
}

void CheckMapobject::setIconColor(const engine::Color& color) {
    if (MiniMap) {
        MiniMap->color = color;
    }
}

AIHealth* CheckMapobject::health() const {
    return health_.get([this] { return gameObject().getComponentInChildren<AIHealth>(true); });
}

engine::Vec3 CheckMapobject::mapCameraPosition() const {
    const playercontroller* player = _playerref.get();
    if (player != nullptr && player->MapCamera) {
        return player->MapCamera->transform().position();
    }
    // Without a map camera the player's own position is the map's centre. The difference in height
    // does not matter to the icon, since iconPosition uses only x and z.
    return Playerobj->transform().position();
}

void CheckMapobject::registerType() {
    engine::Registry::instance()
        .define<CheckMapobject>("CheckMapobject")
        .field("Iconobj", &CheckMapobject::Iconobj)
        .field("MiniMap", &CheckMapobject::MiniMap)
        .field("DontChecknow", &CheckMapobject::DontChecknow)
        .field("Nametext", &CheckMapobject::Nametext)
        .field("Playerobj", &CheckMapobject::Playerobj)
        .field("_playerref", &CheckMapobject::_playerref)
        .field("Healthbartransform", &CheckMapobject::Healthbartransform)
        .field("Healthbarimg", &CheckMapobject::Healthbarimg)
        .field("Usernametext", &CheckMapobject::Usernametext)
        .field("currentpos", &CheckMapobject::currentpos)
        .field("playerpos", &CheckMapobject::playerpos)
        .field("newpos", &CheckMapobject::newpos)
        .field("Mappos", &CheckMapobject::Mappos)
        .field("healthbarpos", &CheckMapobject::healthbarpos)
        .op("ChangeMapColor", &CheckMapobject::ChangeMapColor)
        .op("ActivateTimer", &CheckMapobject::ActivateTimer);
}

}  // namespace game
