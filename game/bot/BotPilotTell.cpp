// The pilot's account of the run: the rounds fired, the kills against the target (over waves, or the player's own
// in a team battle), pick-ups taken, and a status line now and then.

#include "game/bot/BotPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bot/BotSenses.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/pickups/CollectObject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/RifleCore.h"
#include "game/player/playercontroller.h"

namespace game::bot {

namespace {

using Kind = CollectObject::CollectlableObject;

constexpr double kReportSeconds = 15.0;

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Health: return "a medical kit";
        case Kind::Ammo: return "ammunition";
        case Kind::Cash: return "cash";
        case Kind::Gun: return "a rifle";
        case Kind::Bomb: return "the bomb";
        case Kind::Civilion: return "the hostage";
        case Kind::none: break;
    }
    return "something";
}

}  // namespace

double Pilot::idleSeconds() const { return idleSince_ < 0.0 ? 0.0 : now() - idleSince_; }

int Pilot::kills() const {
    return Teammodehandler::Obj ? UIcontrol::NoofAIplayerkilledbyplayer : killsBefore_ + UIcontrol::Noofenemieskilled;
}

int Pilot::target() const {
    return Teammodehandler::Obj ? Teammodehandler::Teamtargetvalue : targetBefore_ + UIcontrol::Leveltarget;
}

// --- what it tells ---

void Pilot::countShots() {
    RifleCore* rifle = rifleInHand();
    if (rifle != rifle_.get()) {
        rifle_ = rifle;
        clip_ = rifle != nullptr ? rifle->currentammo : 0;
        reloading_ = rifle != nullptr && rifle->isreloading;
        return;
    }
    if (rifle == nullptr) {
        return;
    }
    rounds_[holdingSniper() ? 1 : 0] = rifle->currentammo + rifle->ammo;
    if (rifle->currentammo < clip_) {
        shots_ += clip_ - rifle->currentammo;
    }
    clip_ = rifle->currentammo;
    if (rifle->isreloading && !reloading_) {
        tell("reloads ({} rounds left)", rifle->currentammo + rifle->ammo);
    }
    reloading_ = rifle->isreloading;
}

void Pilot::report() {
    const bool waves = !Teammodehandler::Obj;
    if (waves && (UIcontrol::Noofenemieskilled < kills_ || (lastTarget_ > 0 && UIcontrol::Leveltarget < lastTarget_))) {
        // A new wave: the wave's last kill met its target, and the counter starts again against the next one's.
        killsBefore_ += lastTarget_;
        targetBefore_ += lastTarget_;
        tell("wave cleared ({} kills so far); next wave", killsBefore_);
    } else if (waves && UIcontrol::Noofenemieskilled > kills_) {
        tell("kill {} / {} ({} head shots, {} shots)", UIcontrol::Noofenemieskilled, UIcontrol::Leveltarget,
             UIcontrol::Noofheadshots, shots_);
    }
    kills_ = UIcontrol::Noofenemieskilled;
    lastTarget_ = UIcontrol::Leveltarget;
    if (Teammodehandler::Obj && UIcontrol::NoofAIplayerkilledbyplayer != teamKills_) {
        teamKills_ = UIcontrol::NoofAIplayerkilledbyplayer;
        tell("kill {}; score {} : {}, {} to win", teamKills_, Teammodehandler::AIteammemberskilled,
             Teammodehandler::Playerteammemberskilled, Teammodehandler::Teamtargetvalue);
    }
    const engine::Vec3 at = player() != nullptr ? player()->transform().position() : engine::Vec3(0.0f);
    std::erase_if(lying_, [&](const Lying& l) {
        const CollectObject* pickup = l.pickup ? l.pickup->getComponent<CollectObject>() : nullptr;
        // Most pick-ups leave the level once taken; the bomb and the hostage stay, marked collected.
        if (pickup != nullptr && !pickup->IsObjectCollected) {
            return false;
        }
        if (flatDistance(at, l.at) < CollectObject::kReach + 1.0f) {
            tell("picked up {}", kindName(static_cast<Kind>(l.kind)));
        }
        return true;
    });
    if (now() - reportedAt_ >= kReportSeconds && player() != nullptr) {
        reportedAt_ = now();
        tell("health {:.0f}, kills {} / {}, shots {}, {}", player()->hitpoints, kills(), target(), shots_, doing_);
    }
}

}  // namespace game::bot
