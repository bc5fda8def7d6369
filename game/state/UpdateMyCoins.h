#pragma once
// A coin label: shows the saved coin balance and refreshes itself when it appears and after every purchase, so
// the number on screen never lags the balance.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace game {

class UpdateMyCoins : public engine::Component {
public:
    /// The label most recently created; purchases refresh it.
    static engine::Ref<UpdateMyCoins> Obj;

    /// The text that shows the balance.
    engine::Ref<engine::Text> CoinsTxt;

    void awake() override;
    void onEnable() override;
    void start() override;

    void UpdateCoins();
    /// Refreshes every coin label that exists, so the label of a page under an overlay is current too.
    static void UpdateAllCoins();

    static void registerType();
};

}  // namespace game
