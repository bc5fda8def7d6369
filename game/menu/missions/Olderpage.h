#pragma once
// What the pages of the older mission menu share: a page shows itself with its "Setin" trigger, and hides with
// "Setout" under the shared fade, going off a second later; a button that leads to another page hides its own
// and opens the other half a second later. Without an animator the page's own effects carry the motion: its
// children pop and slide in when it is shown, and the page shrinks away when it hides.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Olderpage : public engine::Component {
public:
    static constexpr float kHideDelay = 1.0f;  // the fade covers the page this long before it goes off
    static constexpr float kNextPageDelay = 0.5f;

    engine::Ref<engine::Animator> Setanim;

    /// Deactivates the page once its "Setout" has played.
    void Disablenow();

    static void registerType();

protected:
    void showPage();
    void hidePage();
    /// Hides this page and runs `show` on `next` half a second later (skipped, with a log line, without `next`).
    void goTo(engine::Component* next, std::string_view show);
};

}  // namespace game
