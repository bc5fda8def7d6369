// The soldier's life before and between hits: its first frame, the state handlers and the debug key.
// Hits, alerts and death are in AIplayercontrolHits.cpp; the gun's poses, the hands and the look at the player in
// AIplayercontrolPose.cpp.

#include "game/enemies/soldiers/AIplayercontrol.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/DebugKeys.h"
#include "game/player/playercontroller.h"

namespace game {
namespace {

// The soldiers in play (enabled, dead or alive), for the debug key's "every soldier shoots".
std::vector<engine::Ref<AIplayercontrol>>& soldiersInPlay() {
    static std::vector<engine::Ref<AIplayercontrol>> soldiers;
    return soldiers;
}

// A point inside the unit sphere, every point as likely as any other.
engine::Vec3 insideUnitSphere() {
    for (;;) {
        const engine::Vec3 p(engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f),
                             engine::Random::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

// The triggers of the states the soldier stays in (as opposed to the one-off hit and sit reactions).
constexpr std::array<std::string_view, 8> kHeldTriggers = {"Idle1", "Idle2", "Walk", "Run", "Shoot1", "Shoot2",
                                                            "ShootingIdle1", "Standtosit"};

std::string idleTrigger() { return "Idle" + std::to_string(engine::Random::range(1, 3)); }

}  // namespace

void AIplayercontrol::onEnable() {
    auto& soldiers = soldiersInPlay();
    std::erase_if(soldiers, [](const engine::Ref<AIplayercontrol>& s) { return s.get() == nullptr; });
    soldiers.emplace_back(this);
}

void AIplayercontrol::onDisable() {
    std::erase_if(soldiersInPlay(),
                  [this](const engine::Ref<AIplayercontrol>& s) { return s.get() == nullptr || s.get() == this; });
}

void AIplayercontrol::start() {
    for (const auto& body : Allragdollobjects) {
        if (body) {
            body->setIsKinematic(true);
        }
    }
    Initialhealth = Healthvalue;
    initialpos = transform().position();
    if (playercontroller* player = playercontroller::Obj.get()) {
        Mainplayerobj = player;
    }
    Hidepoints.clear();
    if (const engine::GameObject* container = Hidepointcontainer.get()) {
        const int count = std::min(container->childCount(), kMaxHidepoints);
        for (int i = 0; i < count; ++i) {
            Hidepoints.push_back(container->child(i)->transform().position());
        }
    }
    setTrigger(idleTrigger());
    invokeRepeating("CheckAIplayerstatusfunc", 1.0f, 1.0f);
    ChangeNormalposition();
}

void AIplayercontrol::update() {
    if (IsDead) {
        return;
    }
    const float dt = engine::Time::delta();
    switch (Currentstate) {
        case AIplayerstate::Idle: updateIdle(dt); break;
        case AIplayerstate::Walk: updateWalk(); break;
        case AIplayerstate::Run: updateRun(); break;
        case AIplayerstate::Shoot: updateShoot(dt); break;
        case AIplayerstate::ShootingIdle: updateShootingIdle(dt); break;
        case AIplayerstate::Hide: updateHide(dt); break;
        case AIplayerstate::Dead: break;
    }
    const engine::Input* input = engine::Input::current();
    if (debugkeys::enabled() && input != nullptr && input->getKeyDown("Space")) {
        shootNow();
    }
}

void AIplayercontrol::updateIdle(float dt) {
    Idletimervalue += dt;
    setTrigger("Idle1");
    if (Idletime <= Idletimervalue) {
        Currentstate = AIplayerstate::Walk;
        Idletimervalue = 0.0f;
        newStrollTarget();
    }
}

void AIplayercontrol::updateWalk() {
    if (!Iswalkable) {
        return;
    }
    if (strollRefused_) {
        newStrollTarget();  // the last point had no walkable ground near it: pick again
    }
    setAgentSpeed(walkspeed);
    setTrigger("Walk");
    if (remainingDistance() <= kArrived) {
        setAgentSpeed(0.0f);
        Currentstate = AIplayerstate::Idle;
        setTrigger(idleTrigger());
    }
}

void AIplayercontrol::updateRun() {
    if (!Iswalkable) {
        return;
    }
    if (engine::NavAgent* agent = Currentagent.get()) {
        agent->resume();
    }
    setAgentSpeed(runspeed);
    setTrigger("Run");
    if (remainingDistance() <= kArrived) {
        Currentstate = AIplayerstate::Idle;
    }
}

void AIplayercontrol::updateShoot(float dt) {
    Shoottimervalue += dt;
    setTrigger("Shoot" + std::to_string(shootingtype));
    Shootnow = true;
    if (const playercontroller* player = Mainplayerobj.get()) {
        const engine::Vec3 toPlayer = player->transform().position() - transform().position();
        Newdir = engine::math::toEuler(engine::math::lookRotation(toPlayer));
        rot = Newdir;
        transform().setRotation(engine::math::nlerp(transform().rotation(), engine::math::fromEuler(Newdir), dt * 25.0f));
    }
    setMuzzle(Shootnow);
    if (Shoottime <= Shoottimervalue) {
        Shootnow = false;
        Currentstate = AIplayerstate::Hide;
        Shoottimervalue = 0.0f;
        setMuzzle(false);
        ChangeNormalposition();
        beginHide();
        engine::Log::info("Shooting stopped...");
    }
}

void AIplayercontrol::updateShootingIdle(float dt) {
    Shootidletimervalue += dt;
    if (Shootidletimervalue >= Shootidletime) {
        Currentstate = AIplayerstate::Shoot;
        Shootidletimervalue = 0.0f;
        setMuzzle(true);
    }
    if (shootingtype == 1) {
        setTrigger("ShootingIdle1");
    }
}

void AIplayercontrol::beginHide() {
    // Only the first hide point is used; a soldier given none hides where it stands.
    hideSpot_ = Hidepoints.empty() ? transform().position() : Hidepoints.front();
    hideReachable_ = true;
    if (engine::NavAgent* agent = usableAgent()) {
        hideReachable_ = agent->setDestination(hideSpot_) || agent->setDestination(transform().position());
    }
    hideLogged_ = false;
}

void AIplayercontrol::updateHide(float dt) {
    Shootnow = false;
    if (!hideReachable_ || remainingDistance() <= kArrived) {
        setAgentSpeed(0.0f);
        // A soldier that has crouched once (Issit stays set) crouches again at every later hide, rather than
        // standing there in its running clip.
        setTrigger(Issit ? "Sit" : "Standtosit");
        Hidetimervalue += dt;
        if (!hideLogged_) {
            hideLogged_ = true;
            engine::Log::info("Hide now...");
        }
        if (Hidetime <= Hidetimervalue) {
            Currentstate = AIplayerstate::Shoot;
            Hidetimervalue = 0.0f;
            ChangeAimposition();
        }
        return;
    }
    setTrigger("Run");
    setAgentSpeed(kHideRunSpeed);
}

void AIplayercontrol::shootNow() {
    if (IsDead) {
        return;
    }
    Currentstate = AIplayerstate::Shoot;
    setMuzzle(true);
}

void AIplayercontrol::Shootallnow() {
    const auto soldiers = soldiersInPlay();  // a copy, walked while soldiers change state
    for (const auto& soldier : soldiers) {
        if (AIplayercontrol* s = soldier.get()) {
            s->shootNow();
        }
    }
}

void AIplayercontrol::newStrollTarget() {
    const float reach = static_cast<float>(engine::Random::range(20, 30));
    const engine::Vec3 target = initialpos + insideUnitSphere() * reach;
    engine::NavAgent* agent = usableAgent();
    strollRefused_ = agent != nullptr && !agent->setDestination(target);
}

engine::NavAgent* AIplayercontrol::usableAgent() const {
    engine::NavAgent* agent = Currentagent.get();
    return agent != nullptr && agent->isActiveAndEnabled() ? agent : nullptr;
}

float AIplayercontrol::remainingDistance() const {
    // Without an agent on a walkable mesh the soldier cannot move, so wherever it stands is where it was going.
    const engine::NavAgent* agent = usableAgent();
    if (agent == nullptr || !agent->isOnNavMesh()) {
        return 0.0f;
    }
    return agent->remainingDistance();
}

void AIplayercontrol::setAgentSpeed(float speed) {
    if (engine::NavAgent* agent = Currentagent.get()) {
        agent->speed = speed;
    }
}

void AIplayercontrol::setTrigger(const std::string& name) {
    engine::Animator* animator = Currentanim.get();
    if (animator == nullptr) {
        return;
    }
    // The soldier sets the trigger of what it is doing every frame. One it set for what it did before and the
    // animator never used (it was in that state already) must not pull the clip back there now.
    const auto held = [](std::string_view trigger) {
        return std::find(kHeldTriggers.begin(), kHeldTriggers.end(), trigger) != kHeldTriggers.end();
    };
    if (held(name)) {
        for (std::string_view other : kHeldTriggers) {
            if (other != name) {
                animator->resetTrigger(other);
            }
        }
    }
    animator->setTrigger(name);
}

void AIplayercontrol::setMuzzle(bool on) {
    Isshooting = on;
    if (engine::GameObject* muzzle = Shootparticles.get(); muzzle != nullptr && muzzle->activeSelf() != on) {
        muzzle->setActive(on);
    }
}

}  // namespace game
