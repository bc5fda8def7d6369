#pragma once
// A balloon of the bonus ranges. It takes one of six colours and rises to the height of the scene's "FinalPosi"
// marker over 8 s; a balloon that gets there escapes and its spawner makes a new one. A shot bursts it (the
// player's shot calls ShowBalloonEffect, then Createballoon, and pays the coins), and the spawner makes a new one
// at once. A balloon goes once: whatever comes second, the shot or the end of the rise, finds it gone.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CreateBaloon;

class MoveObject : public engine::Component {
public:
    static constexpr int32_t kColourCount = 6;

    engine::Ref<engine::GameObject> Target;            // "FinalPosi", found on the first frame
    std::vector<engine::Ref<engine::GameObject>> poisi;  // without a target: the balloon drifts to poisi[0]'s x
    engine::Ref<CreateBaloon> Parent;                  // the spawner that made it
    std::string BaloonEffect;                          // burst effect template
    engine::Color BalloonColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t tempNo = 0;                                // colour index 0..5

    void start() override;

    void ChangeColor();
    void ShowBalloonEffect();
    void Createballoon();

    bool gone() const { return gone_; }
    /// Red, blue, green, grey, cyan, yellow for 0..5; white outside.
    static engine::Color colourOf(int32_t index);

    static void registerType();

private:
    void rise();
    void drift();

    bool gone_ = false;
};

}  // namespace game
