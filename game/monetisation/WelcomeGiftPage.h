#pragma once
// The welcome gift: pays the configured `AdManager.WelcomeGiftReward` once, then lets the launch go on to the
// menu. Nothing in the launch opens it; it is there for a first-launch welcome (the console reaches it).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WelcomeGiftPage : public engine::Component {
public:
    static engine::Ref<WelcomeGiftPage> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::Text> Desc;

    void awake() override;
    void onDestroy() override;

    void Open();
    void claimBtnClick();
    void Close();

    static void registerType();

private:
    bool paid_ = false;  // the button is made non-interactive too; this holds when it has no Button
};

}  // namespace game
