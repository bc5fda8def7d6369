#pragma once
// The controls tutorial of the first career level: the controls appear one at a time (look, move, crouch, stand,
// jump, zoom in, fire, zoom out), each taking touches only while it is taught, and the level ends with
// "Help Completed..." and the menu. The HUD's handlers, the joystick and the look area move it on
// (game/hud/TutorialHooks.h); each acts only at its own step. It never runs in challenge mode or once "Help"
// holds 1, and it writes that key when it is done.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Controlstutorial : public engine::Component {
public:
    static engine::Ref<Controlstutorial> Obj;

    // The controls' images: shown means the control's object is active, touchable that the image takes touches.
    engine::Ref<engine::Image> Joystick;
    engine::Ref<engine::Image> Jumpbtn;
    engine::Ref<engine::Image> Zoombtn;
    engine::Ref<engine::Image> Crouch;
    engine::Ref<engine::Image> Shootbtn;
    std::vector<engine::Ref<engine::Text>> Alltexts;
    int32_t Count = 0;  // the step, 0 to 7
    bool Disablejoystick = false;  // while set the joystick reports no movement
    bool Onlyonce = false;  // the completion has run

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Hides every text, then shows text `indexnumber` when it is 0 or more.
    void Enabletexts(int32_t indexnumber);
    void ShowScreenrotation();
    void ShowJoystick();
    void ShowCrouchbutton();
    void Showstandbutton();
    void ShowJumpbutton();
    void ShowZoomInbutton();
    void Showshootbutton();
    void ShowZoomOutbutton();
    /// Once only: every control back, text 8, "Help" := 1 and the level's end 3 s later.
    void Enableallbuttons();

    static void registerType();

private:
    void step(int32_t count);
    std::vector<engine::Image*> controls() const;
};

}  // namespace game
