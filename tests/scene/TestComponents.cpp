/*
 * Registers the scene tests' components with the engine's reflection registry and turns the
 * probe's lifecycle hooks into lines of text. Probe instances append to one static list, so its
 * order shows how hooks interleave across objects. Nothing here empties that list, so lines from
 * earlier scenes stay until a caller clears it.
 */
#include "TestComponents.h"

#include "engine/core/World.h"

namespace scenetest {

using namespace engine;

std::vector<std::string> Probe::events;

namespace {
// Counts the object itself plus its descendants by recursion: a parent with two leaf children
// gives 3.
size_t objectCount(const GameObject& o) {
    size_t n = 1;
    for (const auto& c : o.children()) {
        n += objectCount(*c);
    }
    return n;
}
size_t worldObjects(const World& w) {
    size_t n = 0;
    for (const auto& r : w.roots()) {
        n += objectCount(*r);
    }
    return n;
}
}  // namespace

void Probe::awake() {
    // What a component may rely on in awake: its references set and the rest of its scene in the world.
    events.push_back("awake " + gameObject().path() + " watched=" + (watched ? watched->gameObject().path() : "null") +
                     " objects=" + std::to_string(worldObjects(world())));
}
void Probe::onEnable() { events.push_back("enable " + gameObject().path()); }
void Probe::start() { events.push_back("start " + gameObject().path()); }
void Probe::onDestroy() { events.push_back("destroy " + gameObject().path()); }

void registerTestComponents() {
    // The initializer of a function-local static runs on the first call only, so repeated calls do
    // not define the types again.
    static const bool done = [] {
        Registry::instance().define<Health>("Health").field("hitPoints", &Health::hitPoints).field("owner", &Health::owner);
        Registry::instance()
            .define<Gun>("Gun")
            .field("safety", &Gun::safety)
            .field("rounds", &Gun::rounds)
            .field("speed", &Gun::speed)
            .field("label", &Gun::label)
            .field("sight", &Gun::sight)
            .field("offset", &Gun::offset)
            .field("tint", &Gun::tint)
            .field("mode", &Gun::mode)
            .field("owner", &Gun::owner)
            .field("target", &Gun::target)
            .field("clips", &Gun::clips)
            .field("modes", &Gun::modes)
            .field("waypoints", &Gun::waypoints)
            .field("squad", &Gun::squad);
        Registry::instance().define<Probe>("Probe").field("watched", &Probe::watched);
        return true;
    }();
    (void)done;
}

}  // namespace scenetest

const engine::EnumInfo& engine::EnumTraits<scenetest::FireMode>::info() {
    // The numbers repeat FireMode's enumerators, which have gaps (Burst is 3, not 1), so change
    // both lists together.
    static const EnumInfo info{"FireMode", {{"Single", 0}, {"Burst", 3}, {"Auto", 7}}};
    return info;
}
