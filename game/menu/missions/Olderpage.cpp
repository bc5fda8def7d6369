/*
 * Shows and hides a page of the older menu and hands over from one page to the next. Hiding is
 * spread over time: the exit motion and the shared fade start at once, and a delayed Disablenow
 * switches the page off. Showing withdraws whatever an earlier hide left pending.
 */
#include "game/menu/missions/Olderpage.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/menu/missions/Menupage.h"

namespace game {

namespace {

constexpr float kShrinkTime = 0.4f;

void trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (animator) {
        animator->setTrigger(name);
    }
}

}  // namespace

void Olderpage::showPage() {
    engine::GameObject& page = gameObject();
    // A page reopened within a second of hiding would otherwise be switched off by the old
    // Disablenow.
    cancelInvoke("Disablenow");
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        tweens->cancel(page);
    }
    // The shrink in hidePage takes x and y down to 0, so full size is restored here.
    page.transform().setLocalScale(engine::Vec3(1.0f));
    page.setActive(true);
    trigger(Setanim, "Setin");
}

void Olderpage::hidePage() {
    trigger(Setanim, "Setout");
    engine::Tweens* tweens = engine::Tweens::current();
    if (!Setanim && tweens != nullptr && gameObject().activeInHierarchy()) {
        tweens->scaleTo(gameObject(), engine::Vec3(0.0f, 0.0f, 1.0f),
                        engine::TweenParams().withTime(kShrinkTime).withEase("easeInBack"));
    }
    Menupage::Showfadeobj();
    invoke("Disablenow", kHideDelay);
}

void Olderpage::Disablenow() { gameObject().setActive(false); }

void Olderpage::goTo(engine::Component* next, std::string_view show) {
    hidePage();
    if (next == nullptr) {
        engine::Log::warning("{}: no page to run {} on", gameObject().name(), show);
        return;
    }
    // The next page opens at 0.5 s, while this one stays active under the fade until 1.0 s.
    next->invoke(show, kNextPageDelay);
}

void Olderpage::registerType() {
    engine::Registry::instance()
        .define<Olderpage>("Olderpage")
        .field("Setanim", &Olderpage::Setanim)
        .op("Disablenow", &Olderpage::Disablenow);
}

}  // namespace game
