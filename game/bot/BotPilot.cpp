#include "game/bot/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/enemies/level/FinishTrigger.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/AimCommand.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/RifleCore.h"
#include "game/player/playercontroller.h"
#include "game/state/StoreManager.h"

namespace game::bot {

namespace {

using Kind = CollectObject::CollectlableObject;

constexpr float kSightRange = 400.0f;
constexpr size_t kPartsTried = 4;
constexpr int64_t kScanEveryFrames = 3;
// Rifle by range, with some slack so that the bot does not swap at the edge.
constexpr float kSniperBeyond = 45.0f;
constexpr float kAssaultWithin = 25.0f;
constexpr float kHipFireWithin = 12.0f;
constexpr double kRifleChangeSeconds = 1.5;
constexpr float kHurt = 50.0f;
constexpr float kBadlyHurt = 40.0f;
constexpr double kMedicalKitSeconds = 3.0;
constexpr float kPickupReach = 1.5f;
constexpr float kEnemyReach = 3.0f;
constexpr float kFreeRifleDetour = 15.0f;
constexpr int kShortOfClips = 2;
constexpr float kNearHidden = 12.0f;
constexpr double kHiddenSeconds = 5.0;
constexpr float kVantageRadius = 18.0f;
constexpr float kLookAhead = 10.0f;
constexpr double kNoShotSeconds = 15.0;
constexpr double kShunSeconds = 8.0;
constexpr float kSafetyDegrees = 0.4f;
constexpr float kPartHalfWidth = 0.1f;  // a head's, about
constexpr float kDegreesPerRadian = 57.29577951f;

bool objectiveDone(Kind kind) {
    return kind == Kind::Bomb ? LevelTargetController::bombDefused() : LevelTargetController::civilianSaved();
}

}  // namespace

Pilot::Pilot(engine::World& world, std::ostream& progress) : world_(world), out_(progress), hands_(world) {}

double Pilot::now() const { return world_.time().time; }

bool Pilot::playing() const {
    const playercontroller* soldier = player();
    const UIcontrol* hud = UIcontrol::Obj.get();
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    if (soldier == nullptr || hud == nullptr || look == nullptr || soldier->IsDead) {
        return false;
    }
    if (CameraControllesAssaults::Ignorenow || engine::Time::scale() == 0.0f || !look->enabled()) {
        return false;
    }
    return !hud->Allcontrols || hud->Allcontrols->activeInHierarchy();
}

void Pilot::tick() {
    ++frame_;
    countShots();
    report();
    if (!playing()) {
        std::snprintf(doing_, sizeof doing_, "waiting for the controls");
        hands_.releaseAll();
        return;
    }
    heal();
    // Once the kills meet the target the final bullet has flown and the player's shots count no more: what is
    // left is the bomb, the hostage or the finish line.
    const bool killedAll = UIcontrol::Leveltarget > 0 && UIcontrol::Noofenemieskilled >= UIcontrol::Leveltarget;
    const std::vector<Target> targets = killedAll ? std::vector<Target>{} : enemies(world_);
    if (const std::optional<Sight> sight = lookFor(targets); sight && fight(*sight)) {
        return;
    }
    engaged_ = nullptr;
    roam(targets);
}

// --- seeing ---

bool Pilot::sees(const Target& target, Sight& sight) const {
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    const engine::Vec3 eye = shotOrigin(*look).position();
    const size_t tried = std::min(target.parts.size(), kPartsTried);
    for (size_t i = 0; i < tried; ++i) {
        const engine::GameObject* part = target.parts[i].get();
        if (part == nullptr) {
            continue;
        }
        const engine::Vec3 point = aimPointOf(*part);
        const float distance = engine::math::length(point - eye);
        if (distance > kSightRange) {
            return false;
        }
        engine::GameObject* hit = firstHit(eye, point);
        if (hit != nullptr && ownerOf(*hit) == target.owner.get() && judge(*hit) == Verdict::Enemy) {
            sight = Sight{target.owner, target.parts[i], distance};
            return true;
        }
    }
    return false;
}

std::optional<Pilot::Sight> Pilot::lookFor(const std::vector<Target>& targets) {
    Sight sight;
    // The enemy under fire stays the one as long as it shows, unless the bot has faced it a long while without a
    // single clear shot (a sliver of it showing round a corner): then it looks elsewhere for a time.
    if (shots_ != shotsWhenEngaged_) {
        engagedAt_ = now();  // a round fired: the enemy is being fought
        shotsWhenEngaged_ = shots_;
    }
    if (engaged_ && now() - engagedAt_ > kNoShotSeconds) {
        shunned_ = engaged_;
        shunnedUntil_ = now() + kShunSeconds;
        engaged_ = nullptr;
    }
    for (const Target& t : targets) {
        if (t.owner == engaged_ && engaged_ && sees(t, sight)) {
            return sight;
        }
    }
    if (frame_ % kScanEveryFrames != 0) {
        return std::nullopt;
    }
    std::optional<Sight> best;
    for (const Target& t : targets) {
        const bool shunned = t.owner == shunned_ && now() < shunnedUntil_;
        if (!shunned && sees(t, sight) && (!best || sight.distance < best->distance)) {
            best = sight;
        }
    }
    if (best && best->owner != engaged_) {
        engaged_ = best->owner;
        engagedAt_ = now();
        shotsWhenEngaged_ = shots_;
    }
    return best;
}

// --- fighting ---

bool Pilot::takeRifleFor(float distance) {
    bool wantSniper = holdingSniper() ? distance > kAssaultWithin : distance > kSniperBeyond;
    if (roundsOf(wantSniper) == 0) {
        wantSniper = !wantSniper;  // the other one, then, whatever the range
    }
    if (wantSniper == holdingSniper() || roundsOf(wantSniper) == 0 || now() - rifleChangedAt_ < kRifleChangeSeconds) {
        return false;
    }
    rifleChangedAt_ = now();
    hands_.holdFire(false);
    hands_.aim(false);
    hands_.changeRifle();
    tell("takes the {} rifle (enemy at {:.1f} m)", holdingSniper() ? "sniper" : "assault", distance);
    return true;
}

bool Pilot::fight(const Sight& sight) {
    if (roundsOf(false) == 0 && roundsOf(true) == 0) {
        return false;  // nothing to fight with: off to find ammunition
    }
    hands_.walk(engine::Vec3(0.0f));
    legs_.forget();
    std::snprintf(doing_, sizeof doing_, "fighting %s at %.0f m", sight.owner->name().c_str(), sight.distance);
    if (takeRifleFor(sight.distance)) {
        return true;
    }
    hands_.aim(holdingSniper() || sight.distance > kHipFireWithin);
    face(aimPointOf(*sight.part));
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    const engine::Transform& origin = shotOrigin(*look);
    const RifleCore* rifle = rifle_.get();
    hands_.holdFire(clearShot(origin, *look) && rifle != nullptr && !rifle->isreloading && rifle->currentammo > 0);
    return true;
}

bool Pilot::clearShot(const engine::Transform& origin, const CameraControllesAssaults& look) const {
    // The crosshair's own test: the shot would strike a living enemy the rules let die...
    const engine::Vec3 from = origin.position();
    const engine::Vec3 forward = origin.forward();
    engine::GameObject* hit = firstHitAlong(from, forward);
    const float lagging = std::max(std::abs(look.rotationX - look.FinalRotWithLerp.x),
                                   std::abs(look.rotationY - look.FinalRotWithLerp.y));
    if (hit == nullptr || judge(*hit) != Verdict::Enemy) {
        return false;
    }
    // ... with the view steady on it: what the view still swings in a frame stays within the part.
    const float dt = world_.frameTime();
    const float range = std::max(engine::math::length(aimPointOf(*hit) - from), 1.0f);
    if (2.0f * dt * lagging > kDegreesPerRadian * std::atan(kPartHalfWidth / range)) {
        return false;
    }
    // ... and so would every shot in the cone the look may still sweep before the rifle fires next frame: a
    // civilian or a hostage at the enemy's side is never worth the risk.
    const float sweep = 2.0f * dt * lagging + kSafetyDegrees;
    const float spread = std::tan(sweep / kDegreesPerRadian);
    const engine::Vec3 right = origin.right() * spread;
    const engine::Vec3 up = origin.up() * spread;
    for (const engine::Vec3& off : {right, -right, up, -up}) {
        engine::GameObject* near = firstHitAlong(from, forward + off);
        if (near != nullptr && judge(*near) == Verdict::Spare) {
            return false;
        }
    }
    return true;
}

void Pilot::face(const engine::Vec3& point) {
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript.get();
    // The wanted look leads the shown one, which follows it softly: turn the wanted by what the shown still lacks,
    // less what is already on its way.
    const engine::Vec2 miss = missBy(*look, point);
    const engine::Vec2 coming(look->rotationX - look->FinalRotWithLerp.x, look->rotationY - look->FinalRotWithLerp.y);
    hands_.turn(miss - coming);
}

void Pilot::heal() {
    const playercontroller* soldier = player();
    if (soldier->hitpoints < kBadlyHurt && StoreManager::MedicalKits() > 0 && now() - healedAt_ > kMedicalKitSeconds) {
        healedAt_ = now();
        hands_.useMedicalKit();
        tell("uses a medical kit at health {:.0f}", soldier->hitpoints);
    }
}

// --- walking ---

void Pilot::roam(const std::vector<Target>& targets) {
    hands_.holdFire(false);
    hands_.aim(false);
    float reach = kPickupReach;
    const std::optional<engine::Vec3> goal = errand(targets, reach);
    const engine::Vec3 at = player()->transform().position();
    if (!goal) {
        std::snprintf(doing_, sizeof doing_, "nothing to do");
        hands_.walk(engine::Vec3(0.0f));
        if (idleSince_ < 0.0) {
            idleSince_ = now();
        }
        return;
    }
    idleSince_ = -1.0;
    std::snprintf(doing_, sizeof doing_, "walking to (%.0f, %.0f, %.0f), %.0f m off", goal->x, goal->y, goal->z,
                  flatDistance(*goal, player()->transform().position()));
    bool stuck = false;
    const engine::Vec3 direction = legs_.step(at, *goal, reach, now(), stuck);
    if (stuck) {
        hands_.jump();
    }
    hands_.walk(direction);
    const engine::Vec3 eye = shotOrigin(*CameraControllesAssaults::myScript.get()).position();
    const engine::Vec3 ahead = engine::math::length(direction) > 0.0f ? direction : *goal - at;
    face(eye + engine::math::normalized(engine::Vec3(ahead.x, 0.0f, ahead.z) + engine::Vec3(0.0f, 1e-4f, 0.0f)) *
                   kLookAhead);
}

std::optional<engine::Vec3> Pilot::errand(const std::vector<Target>& targets, float& reach) {
    const engine::Vec3 at = player()->transform().position();
    const RifleCore* rifle = rifle_.get();
    const bool hurt = player()->hitpoints < kHurt;
    const int inHand = roundsOf(holdingSniper());
    const bool short_ = rifle != nullptr && inHand >= 0 && inHand < kShortOfClips * rifle->ammoToReload;
    const bool killedAll = UIcontrol::Noofenemieskilled >= UIcontrol::Leveltarget || targets.empty();

    float nearestEnemy = 1e9f;
    const Target* enemy = nullptr;
    for (const Target& t : targets) {
        const float d = flatDistance(at, t.owner->transform().position());
        if (d < nearestEnemy) {
            nearestEnemy = d;
            enemy = &t;
        }
    }
    const CollectObject* best = nullptr;
    float bestDistance = 1e9f;
    for (CollectObject* p : pickups(world_)) {
        const Kind kind = p->_collectObejct;
        const float d = flatDistance(at, p->transform().position());
        if (std::none_of(lying_.begin(), lying_.end(), [&](const Lying& l) { return l.pickup.get() == &p->gameObject(); })) {
            lying_.push_back(Lying{&p->gameObject(), static_cast<int>(kind), p->transform().position()});
        }
        const bool objective = (kind == Kind::Bomb || kind == Kind::Civilion) && !objectiveDone(kind) &&
                               (killedAll || d < nearestEnemy);
        const bool rounds = kind == Kind::Ammo || kind == Kind::Gun;
        // Rounds are worth a detour while there is still someone to shoot; cash always.
        const bool wanted = objective || (kind == Kind::Health && hurt) || (rounds && short_ && !killedAll) ||
                            (((rounds && !killedAll) || kind == Kind::Cash) && d < kFreeRifleDetour);
        if (wanted && d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (best != nullptr) {
        return best->transform().position();
    }
    if (enemy != nullptr) {
        reach = kEnemyReach;
        const engine::Vec3 where = enemy->owner->transform().position();
        if (std::optional<engine::Vec3> side = vantage(where); side && hidden_ == enemy->owner) {
            return side;
        }
        hidden_ = enemy->owner;
        return where;
    }
    if (const FinishTrigger* finish = world_.findObjectOfType<FinishTrigger>()) {
        reach = kPickupReach;
        return finish->transform().position();
    }
    return std::nullopt;
}

std::optional<engine::Vec3> Pilot::vantage(const engine::Vec3& enemy) {
    const engine::Vec3 at = player()->transform().position();
    if (vantage_) {
        if (flatDistance(at, *vantage_) > 2.0f) {
            return vantage_;
        }
        vantage_.reset();  // there, and still nothing in sight: close in again
        nearHiddenSince_ = -1.0;
        return std::nullopt;
    }
    if (flatDistance(at, enemy) > kNearHidden) {
        nearHiddenSince_ = -1.0;
        return std::nullopt;
    }
    if (nearHiddenSince_ < 0.0) {
        nearHiddenSince_ = now();
    }
    if (now() - nearHiddenSince_ < kHiddenSeconds) {
        return std::nullopt;
    }
    // Close by for a while without a line of sight (a tower, a wall between): try a spot around it.
    const float angle = static_cast<float>(frame_ % 628) / 100.0f;
    vantage_ = enemy + engine::Vec3(std::sin(angle), 0.0f, std::cos(angle)) * kVantageRadius;
    legs_.forget();
    return vantage_;
}

}  // namespace game::bot
