#pragma once
// A coin label: shows the saved coin balance and refreshes itself when it appears and after every purchase, so
// the number on screen never lags the balance.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class UpdateMyCoins : public engine::Component {
public:
    /// The label most recently created; purchases refresh it.
    static engine::Ref<UpdateMyCoins> Obj;

    /// The label object; its text widget (any component with a string field "text") receives the balance.
    engine::Ref<engine::GameObject> CoinsTxt;

    void awake() override;
    void onEnable() override;
    void start() override;

    void UpdateCoins();

    static void registerType();
};

}  // namespace game
