#pragma once
// The short message overlay: a line of text that shows for a moment over whatever page is open, then fades
// out. Showing a message restarts the overlay (off and on again), so a new message is seen in full even over an
// old one.
// LastToast keeps the latest message shown, with or without an overlay in the scene, for scripts to check.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class ToastHandler : public engine::Component {
public:
    static engine::Ref<ToastHandler> Instance;
    static std::string LastToast;

    engine::Ref<engine::Text> ToastTxt;
    float ShowSeconds = 2.0f;  // how long a message stays, in unscaled time (pop-ups freeze the game's time)
    float FadeSeconds = 0.4f;  // the end of that time, over which it fades out

    void awake() override;
    void onEnable() override;

    void ShowToast(const std::string& msg);
    /// Shows `msg` on the overlay when there is one; logs it either way.
    static void Show(const std::string& msg);

    static void registerType();

private:
    engine::Coroutine ShowThenFade();
    void setFade(float alpha);
};

}  // namespace game
