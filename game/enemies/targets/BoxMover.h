#pragma once
// A bonus board that travels between way-points. Two uses:
// - a patrol: `target` goes to box[0]; each time one of the way-points' colliders enters this object's trigger
//   volume, `target` goes on to the way-point after it (after the last, to the first), `time` seconds a move;
// - a board the player shoots (`IsMoveparent`): each hit on one of its plates calls MoveParent, and the board
//   itself goes to its next way-point in 1 s.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class BoxMover : public engine::Component {
public:
    static engine::Ref<BoxMover> _instance;

    engine::Ref<engine::GameObject> target;            // the object that patrols
    std::vector<engine::Ref<engine::GameObject>> box;  // way-points
    bool isTriggered = false;
    bool IsMoveparent = false;  // a shot board: moves itself on hits instead of patrolling
    bool ishit = false;         // a new way-point cuts the running move short
    float time = 5.0f;          // seconds per patrol move
    int32_t triggeredIndex = 0;
    int32_t ParentMoveIndex = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void MoveParent();

    static void registerType();

private:
    void moveTarget(int32_t index);
};

}  // namespace game
