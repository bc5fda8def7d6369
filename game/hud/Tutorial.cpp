/*
 * Locks the HUD's controls and gives them back as the lesson advances. awake decides whether the
 * lesson runs and publishes it in Obj; start then takes all touches away and shows text 0. Nothing
 * here advances by itself: outside callers, such as the tutorial hooks, write count and call the
 * step methods. Text numbers and step numbers are separate and do not always match.
 * Enabelallbuttons ends the lesson.
 */
#include "game/hud/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/hud/TutorialParts.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Tutorial> Tutorial::Obj;

namespace {

constexpr int32_t kLookedText = 1;
constexpr int32_t kFireStep = 2;
constexpr int32_t kZoomText = 3;
constexpr int32_t kZoomOutStep = 4;
constexpr float kTargetPageDelay = 2.0f;

void shown(engine::Image* image, bool on) {
    if (image != nullptr) {
        image->setEnabled(on);
    }
}

}  // namespace

// Level 1 holds one tutorial per mode: this one in challenge, the controls tutorial in career. Both at once would
// wait on each other at the crouch step.
void Tutorial::awake() {
    // Obj is not set on this path, so the hooks find no basic tutorial to move.
    if (LevelselectionPage::CurrentLevel != 1 || !UIcontrol::isChallengeMode || saved::getInt("Help", 0) == 1) {
        gameObject().setActive(false);
        return;
    }
    Obj = this;
}

void Tutorial::start() {
    for (engine::Image* image : controls()) {
        tutorial::setTouchable(image, false);
    }
    shown(Jumpbtn.get(), false);
    shown(Crouchbtn.get(), false);
    Enabletexts(0);
}

void Tutorial::onDestroy() {
    // Only the published instance clears Obj; destroying one that switched itself off in awake
    // leaves another's entry alone.
    if (Obj.get() == this) {
        Obj = nullptr;
    }
}

std::vector<engine::Image*> Tutorial::controls() const {
    return {Pausebtn.get(), Joystickbtn.get(), Shootbtn.get(), Zoombtn.get(), Crouchbtn.get(), Jumpbtn.get()};
}

void Tutorial::Enabletexts(int32_t Num) {
    tutorial::showOnlyText(Alltutorialtexts, Num);
    // Texts 3 and 1 unlock their control here, so fireStepDone opens zoom just by showing text 3;
    // texts 2 and 4 leave that to their callers.
    if (Num == kZoomText) {
        tutorial::setTouchable(Zoombtn.get(), true);
    }
    if (Num == kLookedText) {
        tutorial::setTouchable(Joystickbtn.get(), true);
    }
}

void Tutorial::Disablealltexts() { tutorial::showOnlyText(Alltutorialtexts, -1); }

void Tutorial::Enableshootnow() {
    Enabletexts(kFireStep);
    count = kFireStep;
    tutorial::setTouchable(Shootbtn.get(), true);
    Disablejoystick = true;
}

void Tutorial::Enablezoomoutbutton() {
    Enabletexts(kZoomOutStep);
    // zoomPressed has already written 4 and locked zoom; this call, 2 s later, ends the lock.
    count = kZoomOutStep;
    tutorial::setTouchable(Zoombtn.get(), true);
}

void Tutorial::EnableCrouchbutton() {
    shown(Crouchbtn.get(), true);
    tutorial::setTouchable(Crouchbtn.get(), true);
}

void Tutorial::Enabelallbuttons() {
    for (engine::Image* image : controls()) {
        tutorial::setTouchable(image, true);
    }
    // start disabled these two images, so touches alone would not make them visible.
    shown(Jumpbtn.get(), true);
    shown(Crouchbtn.get(), true);
    Disablejoystick = false;
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && LevelselectionPage::CurrentLevel == 1) {
        hud->invoke("ShowTargetPage", kTargetPageDelay);
    }
}

// The hooks find count, the button fields and the step methods by these strings, so a name changed
// here must change there too.
void Tutorial::registerType() {
    engine::Registry::instance()
        .define<Tutorial>("Tutorial")
        .field("Pausebtn", &Tutorial::Pausebtn)
        .field("Joystickbtn", &Tutorial::Joystickbtn)
        .field("Shootbtn", &Tutorial::Shootbtn)
        .field("Zoombtn", &Tutorial::Zoombtn)
        .field("Crouchbtn", &Tutorial::Crouchbtn)
        .field("Jumpbtn", &Tutorial::Jumpbtn)
        .field("count", &Tutorial::count)
        .field("Alltutorialtexts", &Tutorial::Alltutorialtexts)
        .field("Disablejoystick", &Tutorial::Disablejoystick)
        .op("Enabletexts", &Tutorial::Enabletexts)
        .op("Disablealltexts", &Tutorial::Disablealltexts)
        .op("Enableshootnow", &Tutorial::Enableshootnow)
        .op("Enablezoomoutbutton", &Tutorial::Enablezoomoutbutton)
        .op("EnableCrouchbutton", &Tutorial::EnableCrouchbutton)
        .op("Enabelallbuttons", &Tutorial::Enabelallbuttons)
        .staticField("Obj", &Obj);
}

}  // namespace game
