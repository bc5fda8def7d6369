#pragma once
// The movement joystick on the HUD: a round background with a knob. A finger on the background becomes a
// two-axis input of length at most 1 (x right, z forward) that the player reads every physics step; lifting it
// re-centres both. With the joystick idle the keyboard's axes stand in.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class Virtualjoystick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
public:
    static engine::Ref<Virtualjoystick> Obj;
    static bool isJoystickmoving;
    static int32_t Fingerid;  // the finger on the joystick
    static int32_t Fingerid1;  // the finger on the fire button

    engine::Ref<engine::Image> Bgimage;  // the background, this object's own image
    engine::Ref<engine::Image> Joystickimage;  // the knob
    engine::Vec3 inputvector{0.0f};
    engine::Ref<engine::Component> _Tutorialref;
    engine::Ref<engine::Component> _Controlsref;

    void awake() override;
    void start() override;
    void onDrag(const engine::PointerEventData& event) override;
    void onPointerDown(const engine::PointerEventData& event) override;
    void onPointerUp(const engine::PointerEventData& event) override;

    float Horizontal() const;
    float Vertical() const;

    /// Remembers the last finger on the screen as the joystick's.
    static void StoreFingerId();
    /// Remembers the last finger on the screen as the fire button's.
    static void StoreFingerId1();

    static void registerType();

private:
    void centre();
    bool frozenByTutorial() const;
    void runTutorialPressHooks();
};

}  // namespace game
