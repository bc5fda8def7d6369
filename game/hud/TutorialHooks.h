#pragma once
// The points where the rifle and the HUD advance the first level's two tutorials. The tutorials are reached by
// their class names and published instances (Tutorial.Obj, Controlstutorial.Obj); each hook does nothing when the
// tutorial is not running or stands at another step.

namespace game {

class UIcontrol;

namespace tutorial {

/// The player has fired and let go, or the rifle reloads: the basic tutorial moves from its fire step (2) to the
/// zoom step (3), takes the fire button's touches away and shows text 3.
void fireStepDone();

/// Fire was requested: at its fire step (6) the controls tutorial hides its texts and, the first time only
/// (remembered in the HUD's `isshot`), shows the zoom-out button 2 s later.
void firePressed(UIcontrol& hud);

/// Zoom was toggled: the basic tutorial's zoom-in (3) and zoom-out (4) steps; the controls tutorial's zoom-in (5)
/// and zoom-out (7) steps.
void zoomPressed();

/// Jump was pressed, before the crouched test: the basic tutorial's jump step (5) shows the crouch button.
void jumpPressed();

/// Jump was pressed standing: the controls tutorial's jump step (4) shows the zoom-in button.
void jumpPressedStanding();

/// The soldier crouched: basic step 6, controls step 2.
void crouched();

/// The soldier stood up: basic step 7 (free play follows), controls step 3.
void stoodUp();

}  // namespace tutorial
}  // namespace game
