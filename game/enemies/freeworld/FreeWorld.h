#pragma once
// The enemies of a free-world match: a pool of spawners, of which as many as the player asked for on the
// objective page are drawn at random, each at most once, and brought to life in the order drawn, so that their
// agents number themselves 1, 2, 3, ... in that order.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class FreeWorld : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> AIPlayerList;  // the pool: spawners the match may use
    engine::Ref<engine::GameObject> AiplayerParent;  // what holds the pool
    std::vector<int32_t> AiOrder;  // the drawn entries of AIPlayerList, in drawing order
    int32_t count = 0;  // how many are drawn
    int32_t temp = 0;  // the entry drawn last

    /// Every candidate is put away until the draw.
    void awake() override;
    /// Draws the match's enemies, wakes them in that order and shows the target.
    void start() override;

    /// Whether a candidate is a spawner: only spawners number their agents when the draw wakes them.
    static bool isSpawner(const engine::GameObject& candidate);

    static void registerType();

private:
    /// The entries of AIPlayerList that are spawners; the others are left out with a log line.
    std::vector<int32_t> spawnerEntries() const;
    void draw(const std::vector<int32_t>& pool);
};

}  // namespace game
