#pragma once
// Bobs a pointing arrow up and down by defaultValue for as long as it is shown. The height it rests at is taken
// on its first showing, so an arrow hidden mid-bob does not creep upward.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ArrowAnim : public engine::Component {
public:
    float moveTime = 0.5f;
    float moveDelay = 0.0f;
    float defaultValue = 1500.0f;

    void onEnable() override;

    static void registerType();

private:
    bool captured_ = false;
    engine::Vec3 rest_{0.0f};
};

}  // namespace game
