#pragma once
// The basic tutorial of the first level: one instruction at a time (look, move, fire, zoom in and out, jump,
// crouch and stand), with only the control being taught taking touches, then free play. The HUD's handlers, the
// joystick, the look area and the rifle's reload move it on (game/hud/TutorialHooks.h); each acts only at its own
// step. A player who has passed the level-selection page ("Help" holds 1) never sees it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Tutorial : public engine::Component {
public:
    static engine::Ref<Tutorial> Obj;

    // The HUD's control images: touchable means the image takes touches, shown means it is enabled.
    engine::Ref<engine::Image> Pausebtn;
    engine::Ref<engine::Image> Joystickbtn;
    engine::Ref<engine::Image> Shootbtn;
    engine::Ref<engine::Image> Zoombtn;
    engine::Ref<engine::Image> Crouchbtn;
    engine::Ref<engine::Image> Jumpbtn;
    int32_t count = 0;  // the step, 0 to 8
    std::vector<engine::Ref<engine::Text>> Alltutorialtexts;  // the instructions, one shown at a time
    bool Disablejoystick = false;  // while set the joystick reports no movement

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Hides every text and shows text `Num`; text 1 gives the joystick its touches, text 3 the zoom button.
    void Enabletexts(int32_t Num);
    void Disablealltexts();
    /// The fire step: text 2, fire takes touches, the joystick stands still.
    void Enableshootnow();
    /// The zoom-out step: text 4, zoom takes touches again.
    void Enablezoomoutbutton();
    void EnableCrouchbutton();
    /// Free play: every control back, the joystick moving, the target page 2 s later.
    void Enabelallbuttons();

    static void registerType();

private:
    std::vector<engine::Image*> controls() const;
};

}  // namespace game
