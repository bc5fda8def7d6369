#include "game/monetisation/ToastHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"

namespace game {

engine::Ref<ToastHandler> ToastHandler::Instance;
std::string ToastHandler::LastToast;

void ToastHandler::awake() {
    Instance = this;
    // The overlay waits hidden for its first message.
    gameObject().setActive(false);
}

void ToastHandler::onEnable() { startCoroutine(HideLater()); }

engine::Coroutine ToastHandler::HideLater() {
    co_await engine::WaitForSecondsRealtime{ShowSeconds};
    gameObject().setActive(false);
}

void ToastHandler::ShowToast(const std::string& msg) {
    if (ToastTxt) {
        ToastTxt->text = msg;
    }
    gameObject().setActive(false);
    gameObject().setActive(true);
}

void ToastHandler::Show(const std::string& msg) {
    LastToast = msg;
    engine::Log::info("toast: {}", msg);
    if (Instance) {
        Instance->ShowToast(msg);
    }
}

void ToastHandler::registerType() {
    engine::Registry::instance()
        .define<ToastHandler>("ToastHandler")
        .field("ToastTxt", &ToastHandler::ToastTxt)
        .field("ShowSeconds", &ToastHandler::ShowSeconds)
        .op("ShowToast", &ToastHandler::ShowToast)
        .staticField("Instance", &Instance)
        .staticField("LastToast", &LastToast);
}

}  // namespace game
