/*
 * Teaches the controls step by step, each step's method choosing the text on show and the control
 * that takes touches. awake() decides whether the tutorial runs and publishes it through Obj;
 * start() hides the controls and, after a delay, brings up the look step. The later steps are
 * called from outside and belong in the order of their numbers, since each relies on the touch
 * state the one before it left. Enableallbuttons() ends the sequence and saves that it was done.
 */
#include "game/hud/Controlstutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "game/hud/TutorialParts.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Controlstutorial> Controlstutorial::Obj;

namespace {

constexpr float kLookDelay = 1.0f;
constexpr float kLevelEndDelay = 3.0f;
constexpr int32_t kDoneText = 8;

void shown(engine::Image* image, bool on) {
    if (image != nullptr) {
        image->gameObject().setActive(on);
    }
}

// The control being taught: on screen and taking touches.
void bringIn(engine::Image* image) {
    shown(image, true);
    tutorial::setTouchable(image, true);
}

}  // namespace

void Controlstutorial::awake() {
    if (LevelselectionPage::CurrentLevel != 1 || UIcontrol::isChallengeMode || saved::getInt("Help", 0) == 1) {
        gameObject().setActive(false);
        return;
    }
    // Set only past the checks above, so a tutorial that switches itself off does not publish
    // itself.
    Obj = this;
}

void Controlstutorial::start() {
    if (LevelselectionPage::CurrentLevel != 1) {
        return;
    }
    for (engine::Image* image : controls()) {
        shown(image, false);
    }
    // Called by name: the string has to stay equal to the operation name given in registerType().
    invoke("ShowScreenrotation", kLookDelay);
    // Holds for the length of the delay; ShowScreenrotation() clears it.
    CameraControllesAssaults::Ignorenow = true;
}

void Controlstutorial::onDestroy() {
    // Another tutorial may have put itself in Obj by now, and its entry must survive this one's
    // end.
    if (Obj.get() == this) {
        Obj = nullptr;
    }
}

std::vector<engine::Image*> Controlstutorial::controls() const {
    return {Joystick.get(), Jumpbtn.get(), Zoombtn.get(), Crouch.get(), Shootbtn.get()};
}

// The step number doubles as the index of its text, so Alltexts has to be in step order.
void Controlstutorial::step(int32_t count) {
    Count = count;
    Enabletexts(count);
}

void Controlstutorial::Enabletexts(int32_t indexnumber) { tutorial::showOnlyText(Alltexts, indexnumber); }

void Controlstutorial::ShowScreenrotation() {
    step(0);
    CameraControllesAssaults::Ignorenow = false;
}

void Controlstutorial::ShowJoystick() {
    step(1);
    bringIn(Joystick.get());
}

// Crouch and stand are taught with the joystick still, so the soldier stays where the crouch button is learnt.
void Controlstutorial::ShowCrouchbutton() {
    step(2);
    Disablejoystick = true;
    tutorial::setTouchable(Joystick.get(), false);
    bringIn(Crouch.get());
}

// Standing up uses the same button as crouching, so Crouch stays touchable, and the joystick image
// is still switched off from the crouch step.
void Controlstutorial::Showstandbutton() {
    step(3);
    Disablejoystick = true;
    bringIn(Crouch.get());
}

// The joystick lock of the crouch step stays on here and through the steps that follow;
// Enableallbuttons() lifts it.
void Controlstutorial::ShowJumpbutton() {
    step(4);
    tutorial::setTouchable(Crouch.get(), false);
    bringIn(Jumpbtn.get());
}

void Controlstutorial::ShowZoomInbutton() {
    step(5);
    tutorial::setTouchable(Jumpbtn.get(), false);
    bringIn(Zoombtn.get());
}

void Controlstutorial::Showshootbutton() {
    step(6);
    tutorial::setTouchable(Zoombtn.get(), false);
    bringIn(Shootbtn.get());
}

// Fire has been taught: only zoom takes touches until the player zooms back out.
void Controlstutorial::ShowZoomOutbutton() {
    step(7);
    tutorial::setTouchable(Jumpbtn.get(), false);
    tutorial::setTouchable(Shootbtn.get(), false);
    bringIn(Zoombtn.get());
}

void Controlstutorial::Enableallbuttons() {
    // A repeated call must do nothing, or it would schedule the end of the level a second time.
    if (Onlyonce) {
        return;
    }
    Onlyonce = true;
    for (engine::Image* image : controls()) {
        bringIn(image);
    }
    Disablejoystick = false;
    // Bypasses step(), so Count keeps the number of the last step, 7 after a full run, while text
    // 8 is on show.
    Enabletexts(kDoneText);
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->invoke("HelpComplete", kLevelEndDelay);
    }
    // awake() tests this key, which keeps the tutorial from running again on the next visit to the
    // level.
    saved::setInt("Help", 1);
}

void Controlstutorial::registerType() {
    engine::Registry::instance()
        .define<Controlstutorial>("Controlstutorial")
        .field("Joystick", &Controlstutorial::Joystick)
        .field("Jumpbtn", &Controlstutorial::Jumpbtn)
        .field("Zoombtn", &Controlstutorial::Zoombtn)
        .field("Crouch", &Controlstutorial::Crouch)
        .field("Shootbtn", &Controlstutorial::Shootbtn)
        .field("Alltexts", &Controlstutorial::Alltexts)
        .field("Count", &Controlstutorial::Count)
        .field("Disablejoystick", &Controlstutorial::Disablejoystick)
        .field("Onlyonce", &Controlstutorial::Onlyonce)
        .op("Enabletexts", &Controlstutorial::Enabletexts)
        .op("ShowScreenrotation", &Controlstutorial::ShowScreenrotation)
        .op("ShowJoystick", &Controlstutorial::ShowJoystick)
        .op("ShowCrouchbutton", &Controlstutorial::ShowCrouchbutton)
        .op("Showstandbutton", &Controlstutorial::Showstandbutton)
        .op("ShowJumpbutton", &Controlstutorial::ShowJumpbutton)
        .op("ShowZoomInbutton", &Controlstutorial::ShowZoomInbutton)
        .op("Showshootbutton", &Controlstutorial::Showshootbutton)
        .op("ShowZoomOutbutton", &Controlstutorial::ShowZoomOutbutton)
        .op("Enableallbuttons", &Controlstutorial::Enableallbuttons)
        .staticField("Obj", &Obj);
}

}  // namespace game
