#pragma once
// The bot's mind during play, one decision a frame: with an enemy in sight it stands, takes the rifle the range
// asks for (the sniper's scope far off, the assault rifle near), turns the look onto the best part it can see
// and holds fire while the shot would strike that enemy and no one to spare; with none in sight it walks the
// navigation mesh to what it needs most (a medical kit when hurt, ammunition when short, the bomb or the hostage,
// the nearest enemy, the finish line). It tells its progress as it goes.

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bot/BotHands.h"
#include "game/bot/BotLegs.h"
#include "game/bot/BotSenses.h"

namespace engine {
class World;
}

namespace engine {
class Transform;
}

namespace game {
class CameraControllesAssaults;
class RifleCore;
}

namespace game::bot {

class Pilot {
public:
    Pilot(engine::World& world, std::ostream& progress);

    /// Reads the level and works the controls for the coming frame.
    void tick();
    /// Lets go of every control (and tells the last rounds and kills).
    void release() {
        countShots();
        report();
        hands_.releaseAll();
    }

    /// Rounds the player has fired.
    int shots() const { return shots_; }
    /// How long the bot has found nothing at all to do (no enemy, no objective, no finish line).
    double idleSeconds() const;
    /// Kills toward the goal: every wave's together, or in a team battle the player's own.
    int kills() const;
    /// What the kills are counted against: every wave's target together, or the team battle's.
    int target() const;

private:
    struct Sight {
        engine::Ref<engine::GameObject> owner;
        engine::Ref<engine::GameObject> part;
        float distance = 0.0f;
    };

    bool playing() const;
    void countShots();
    void report();
    std::optional<Sight> lookFor(const std::vector<Target>& targets);
    bool sees(const Target& target, Sight& sight) const;
    /// False when neither rifle has a round left to fight with.
    bool fight(const Sight& sight);
    int roundsOf(bool sniper) const { return rounds_[sniper ? 1 : 0]; }
    bool takeRifleFor(float distance);
    void roam(const std::vector<Target>& targets);
    std::optional<engine::Vec3> errand(const std::vector<Target>& targets, float& reach);
    std::optional<engine::Vec3> vantage(const engine::Vec3& enemy);
    bool clearShot(const engine::Transform& origin, const CameraControllesAssaults& look) const;
    void face(const engine::Vec3& point);
    void heal();
    double now() const;
    /// One line of progress: "bot: 12.3 s: " and the text.
    template <class... A>
    void tell(fmt::format_string<A...> text, A&&... args) {
        out_ << fmt::format("bot: {:.1f} s: ", now()) << fmt::format(text, std::forward<A>(args)...) << '\n';
    }

    engine::World& world_;
    std::ostream& out_;
    Hands hands_;
    Legs legs_;
    engine::Ref<engine::GameObject> engaged_;
    double engagedAt_ = 0.0;
    int shotsWhenEngaged_ = 0;
    engine::Ref<engine::GameObject> shunned_;  // faced too long without a clear shot
    double shunnedUntil_ = 0.0;
    int shots_ = 0;
    double idleSince_ = -1.0;
    char doing_[96] = "";  // what it is about, for the status line
    engine::Ref<RifleCore> rifle_;
    int clip_ = 0;
    int rounds_[2] = {-1, -1};  // clip and reserve of the assault and the sniper rifle when last in hand; -1 unknown
    bool reloading_ = false;
    double rifleChangedAt_ = -10.0;
    double healedAt_ = -10.0;
    int64_t frame_ = 0;
    int kills_ = 0;  // the HUD's counter when last read
    int killsBefore_ = 0;  // of the waves before this one
    int targetBefore_ = 0;
    int lastTarget_ = 0;
    int teamKills_ = 0;
    int pickedUp_ = 0;
    double reportedAt_ = 0.0;
    // An enemy the bot stood near without seeing it: it tries another side of it.
    engine::Ref<engine::GameObject> hidden_;
    double nearHiddenSince_ = -1.0;
    std::optional<engine::Vec3> vantage_;
    struct Lying {
        engine::Ref<engine::GameObject> pickup;
        int kind = 0;
        engine::Vec3 at{0.0f};
    };
    std::vector<Lying> lying_;  // pick-ups seen lying about, to tell when the bot has taken one
};

}  // namespace game::bot
