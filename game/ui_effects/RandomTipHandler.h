#pragma once
// Shows one tip picked at random from TipTxts in its text each time it is shown.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class RandomTipHandler : public engine::Component {
public:
    std::vector<std::string> TipTxts;

    void onEnable() override;

    static void registerType();
};

}  // namespace game
