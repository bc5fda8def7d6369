/*
 * Puts the whole pool away on awake, then on start draws some of its spawners at random and
 * switches those on. Entries travel as indexes into AIPlayerList: spawnerEntries filters them,
 * draw fills AiOrder from what is left, and start wakes them in that order. The number wanted
 * comes from the shared FreeWorldTargetPage::AITargetVal.
 */
#include "game/enemies/freeworld/FreeWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/agents/CreateAIplayer.h"

namespace game {

bool FreeWorld::isSpawner(const engine::GameObject& candidate) {
    return candidate.getComponentInChildren<CreateAIplayer>(true) != nullptr;
}

void FreeWorld::awake() {
    for (const auto& candidate : AIPlayerList) {
        if (candidate) {
            candidate->setActive(false);
        }
    }
}

void FreeWorld::start() {
    AiOrder.clear();
    draw(spawnerEntries());
    for (const int32_t entry : AiOrder) {
        // No null check is needed here, because spawnerEntries lets only entries that are set into
        // the pool.
        AIPlayerList[static_cast<size_t>(entry)]->setActive(true);
    }
    hud::settarget();
}

// Yields indexes rather than objects: if entry 1 of four is missing, the result is 0, 2, 3.
std::vector<int32_t> FreeWorld::spawnerEntries() const {
    std::vector<int32_t> pool;
    for (size_t i = 0; i < AIPlayerList.size(); ++i) {
        const engine::GameObject* candidate = AIPlayerList[i].get();
        if (candidate == nullptr) {
            engine::Log::warning("{}: candidate {} is missing", gameObject().path(), i);
        } else if (!isSpawner(*candidate)) {
            engine::Log::warning("{}: candidate {} is no spawner and is never drawn", gameObject().path(),
                                 candidate->path());
        } else {
            pool.push_back(static_cast<int32_t>(i));
        }
    }
    return pool;
}

// A drawn entry that is already chosen is drawn again. A pool smaller than the count the player asked for is
// taken whole (in drawn order), so the draw always ends.
void FreeWorld::draw(const std::vector<int32_t>& pool) {
    const int32_t poolSize = static_cast<int32_t>(pool.size());
    // Asked for 5 with 3 in the pool, count becomes 3; an empty pool gives at most 0, so the loop
    // below never indexes it.
    count = std::min(FreeWorldTargetPage::AITargetVal, poolSize);
    if (FreeWorldTargetPage::AITargetVal > poolSize) {
        engine::Log::warning("{}: {} enemies asked for but the pool holds {}; all of them come",
                             gameObject().path(), FreeWorldTargetPage::AITargetVal, poolSize);
    }
    while (static_cast<int32_t>(AiOrder.size()) < count) {
        // The upper bound has to be exclusive, since poolSize itself is one past the last index.
        temp = pool[static_cast<size_t>(engine::Random::range(0, poolSize))];
        if (std::find(AiOrder.begin(), AiOrder.end(), temp) == AiOrder.end()) {
            AiOrder.push_back(temp);
        }
    }
}

void FreeWorld::registerType() {
    engine::Registry::instance()
        .define<FreeWorld>("FreeWorld")
        .field("AIPlayerList", &FreeWorld::AIPlayerList)
        .field("AiplayerParent", &FreeWorld::AiplayerParent)
        .field("AiOrder", &FreeWorld::AiOrder)
        .field("count", &FreeWorld::count)
        .field("temp", &FreeWorld::temp);
}

}  // namespace game
