#pragma once
// The look-sensitivity slider; Sensitivityvalue is the step (0 to 10) the aim camera uses.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Checkslidervalue : public engine::Component {
public:
    static int32_t Sensitivityvalue;

    static void registerType();
};

}  // namespace game
