/*
 * Shows one message at a time by switching its own object off and on. Show records and logs the
 * text, then passes it to the overlay if there is one; ShowToast sets the label and toggles the
 * object, and onEnable starts the timed fade, which ends by hiding the object again.
 */
#include "game/monetisation/ToastHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace game {

engine::Ref<ToastHandler> ToastHandler::Instance;
std::string ToastHandler::LastToast;

void ToastHandler::awake() {
    Instance = this;
    // The overlay waits hidden for its first message.
    gameObject().setActive(false);
}

void ToastHandler::onEnable() {
    // The previous fade may have left the graphics almost transparent, so they are made opaque
    // before the new message starts.
    setFade(1.0f);
    startCoroutine(ShowThenFade());
}

engine::Coroutine ToastHandler::ShowThenFade() {
    // Keeps the fade inside the showing time; ShowSeconds must not be negative, since clamp needs
    // ordered bounds. The defaults give 1.6 seconds at full strength and 0.4 of fading.
    const float fade = std::clamp(FadeSeconds, 0.0f, ShowSeconds);
    co_await engine::WaitForSecondsRealtime{ShowSeconds - fade};
    const float fadeStart = engine::Time::unscaledNow();
    // Alpha follows the elapsed time, not a frame count: 0.1 seconds into a 0.4 second fade it is
    // 0.75. With a fade of 0 the loop is skipped, so there is no division by zero.
    for (float t = 0.0f; t < fade; t = engine::Time::unscaledNow() - fadeStart) {
        setFade(1.0f - t / fade);
        co_await engine::NextFrame{};
    }
    gameObject().setActive(false);
}

void ToastHandler::setFade(float alpha) {
    for (engine::Graphic* graphic : gameObject().getComponentsInChildren<engine::Graphic>(true)) {
        graphic->tint.a = alpha;
    }
}

void ToastHandler::ShowToast(const std::string& msg) {
    if (ToastTxt) {
        ToastTxt->text = msg;
    }
    gameObject().setActive(false);
    gameObject().setActive(true);
}

void ToastHandler::Show(const std::string& msg) {
    // Recorded before the overlay is looked for, so scripts can check it in a scene without one.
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
        .field("FadeSeconds", &ToastHandler::FadeSeconds)
        .op("ShowToast", &ToastHandler::ShowToast)
        .staticField("Instance", &Instance)
        .staticField("LastToast", &LastToast);
}

}  // namespace game
