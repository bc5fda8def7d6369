// SDL events into the engine's Input: events are made by hand, so no window or device is needed.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "frontend/SdlInput.h"

namespace engine {
namespace {

// Feeds hand-made SDL events through SdlInput into the world's Input and reads back keys, touches,
// mouse state and button clicks. The small helpers each fill in one kind of event and pass it to
// send(), which hands it on at once. The tests then call frame() before reading, because presses,
// releases and touch phases are judged per world step. SdlInput also carries state between events,
// such as which finger has which id and which pad keys are held, so the order of events within a
// test matters.
class SdlInputTest : public ::testing::Test {
protected:
    // The comma expression installs the UI system first and only then looks up Input, so the
    // reference is bound to a system that exists by then. `world` must stay declared before
    // `input`, since members are initialised in declaration order.
    SdlInputTest() : input((UiSystem::install(world), *world.system<Input>())) {
        registerUiTypes();
        resetStatics();
        Log::setQuiet(true);
        sdl.setWindowSize(640, 360);  // half the reference screen, so scaling shows
    }

    void send(const SDL_Event& e) { sdl.handle(e, input); }
    // `repeat` sets the flag SDL puts on the key-down events it generates while a key is held.
    void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    // Coordinates are fractions of the window from its top-left corner, as SDL reports touches,
    // unlike the mouse helpers, which take window pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.type = e.type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.type = e.type;
        e.motion.x = x;
        e.motion.y = y;
        send(e);
    }
    // The value must fit a signed 16-bit integer, -32768 to 32767. In SDL a stick pushed up is
    // negative, and triggers run from 0 to 32767.
    void axis(SDL_GameControllerAxis which, int value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.type = e.type;
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = static_cast<Sint16>(value);
        send(e);
    }
    void padButton(SDL_GameControllerButton which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.type = e.type;
        e.cbutton.button = static_cast<Uint8>(which);
        send(e);
    }
    // One step per call, so a test can tell the frame of a press from the frames in which the key
    // is merely held.
    void frame() { world.stepFrames(1); }

    World world;
    Input& input;
    SdlInput sdl;
};

TEST_F(SdlInputTest, KeysArriveByTheNamesSdlGivesThem) {
    const struct {
        SDL_Keycode code;
        const char* name;
    } keys[] = {{SDLK_f, "F"}, {SDLK_z, "Z"}, {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"},
                {SDLK_LCTRL, "Left Ctrl"}, {SDLK_w, "W"}, {SDLK_LEFT, "Left"}};
    for (const auto& k : keys) {
        key(k.code, true);
        frame();
        EXPECT_TRUE(input.getKeyDown(k.name)) << k.name;
        // The key is still held here, so getKey stays true while getKeyDown, true for the first
        // frame only, has to be false.
        key(k.code, true, /*repeat=*/true);  // a held key's repeats are not new presses
        frame();
        EXPECT_TRUE(input.getKey(k.name)) << k.name;
        EXPECT_FALSE(input.getKeyDown(k.name)) << k.name;
        key(k.code, false);
        frame();
        EXPECT_TRUE(input.getKeyUp(k.name)) << k.name;
        EXPECT_FALSE(input.getKey(k.name)) << k.name;
    }
    key(SDLK_LCTRL, true);
    frame();
    // The named button "Fire1" answers to the Left Ctrl key, so a key event is enough to press it.
    EXPECT_TRUE(input.getButton("Fire1"));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndReferencePositionsFromTheBottomLeft) {
    // Ids follow arrival, not SDL's numbers: 9001 becomes 0 and 42 becomes 1. Positions scale to
    // 1280 x 720 with y flipped, so (0.25, 0.25) gives 0.25 * 1280 = 320 and (1 - 0.25) * 720 =
    // 540, while y = 1.0 lands on 0.
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 0.75f, 1.0f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).position, Vec2(320.0f, 540.0f));
    EXPECT_EQ(input.getTouch(1).fingerId, 1);
    EXPECT_EQ(input.getTouch(1).position, Vec2(960.0f, 0.0f));

    // The first finger lifts; a new one takes the lowest free id while the second keeps its own.
    finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // The lift gets a frame of its own, so the finger using id 0 next goes down in a later frame.
    frame();
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 42, 0.8f, 1.0f);
    frame();
    // Touches are matched by id, so their order in the list does not matter. The flag makes sure
    // that the new finger was really met in the loop.
    bool sawNew = false;
    for (const Touch& t : input.touches()) {
        if (t.fingerId == 0) {
            sawNew = true;
            EXPECT_EQ(t.position, Vec2(640.0f, 360.0f));
        } else {
            EXPECT_EQ(t.fingerId, 1);
            EXPECT_EQ(t.phase, TouchPhase::Moved);
            EXPECT_NEAR(t.position.x, 1024.0f, 1e-3f);
        }
    }
    EXPECT_TRUE(sawNew);
}

TEST_F(SdlInputTest, TheMouseIsTheMouseAndOneFingerWhileTheLeftButtonIsHeld) {
    mouseMove(160, 90);  // a quarter across, a quarter down the 640x360 window
    frame();
    // The window is half the reference size, so pixels double after the flip: 160 * 2 = 320 and
    // (360 - 90) * 2 = 540.
    EXPECT_EQ(input.mousePosition(), Vec2(320.0f, 540.0f));
    EXPECT_EQ(input.touchCount(), 0);  // hovering is no touch

    mouseButton(true, 160, 90);
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    ASSERT_EQ(input.touchCount(), 1);
    // The mouse's touch carries a fixed id of its own, separate from the small ids handed to real
    // fingers.
    EXPECT_EQ(input.getTouch(0).fingerId, SdlInput::kMouseFingerId);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);

    mouseMove(320, 90);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).position, Vec2(640.0f, 540.0f));

    mouseButton(false, 320, 90);
    mouseButton(true, 320, 90, SDL_BUTTON_RIGHT);  // other buttons are the mouse's alone
    frame();
    EXPECT_TRUE(input.getMouseButtonUp(0));
    // The right button is index 1 in Input, whereas SDL numbers it 3.
    EXPECT_TRUE(input.getMouseButton(1));
    // Left release and right press share this frame. A touch still listed must be the left
    // button's, now ending; one started by the right button would show as Began.
    for (const Touch& t : input.touches()) {
        EXPECT_EQ(t.phase, TouchPhase::Ended);
    }
}

TEST_F(SdlInputTest, AMouseClickOnAButtonClicksItOnce) {
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& play = world.createObject("Play", &canvas);
    auto* rect = play.addComponent<RectTransform>();
    rect->sizeDelta = {200.0f, 100.0f};
    play.addComponent<Image>();
    auto* button = play.addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // The UI gets the same size as the SDL window, so the click at (320, 180), the window's
    // centre, means the same point to both.
    world.system<UiSystem>()->setScreenSize(640.0f, 360.0f);
    frame();

    mouseMove(320, 180);
    mouseButton(true, 320, 180);
    frame();
    mouseButton(false, 320, 180);
    frame();
    // The extra frame gives a second click time to show up. The press arrives both as mouse and as
    // touch, and the two together must count once.
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, AControllerDrivesTheSameKeys) {
    // Stick and trigger deflections become key presses: up is W, right is D, the right trigger is
    // F and the A button is Space.
    axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // stick up
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(input.getKey("W"));
    EXPECT_TRUE(input.getKey("D"));
    EXPECT_FALSE(input.getKey("S"));
    EXPECT_FALSE(input.getKey("A"));
    EXPECT_TRUE(input.getKeyDown("F"));
    EXPECT_TRUE(input.getKeyDown("Space"));
    // SDL's negative y for "up" has to come out as a positive vertical axis.
    EXPECT_GT(input.getAxisRaw("Vertical"), 0.0f);

    // Easing back a little keeps the key held; only well inside the dead zone does it let go.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 14000);
    frame();
    EXPECT_TRUE(input.getKey("D"));
    axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    // The left trigger and the B button go down in the same frame, so the Z and back-key checks
    // below cover the pair, not each control by itself.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    padButton(SDL_CONTROLLER_BUTTON_A, false);
    padButton(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    EXPECT_FALSE(input.getKey("D"));
    EXPECT_TRUE(input.getKeyUp("F"));
    EXPECT_TRUE(input.getKeyDown("Z"));
    EXPECT_TRUE(input.getKeyUp("Space"));
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(SdlInputTest, ReleasingAllLetsGoOfHeldFingersAndPadKeys) {
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    mouseButton(true, 10, 10);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    // One touch is the finger, the other is the held left mouse button.
    ASSERT_EQ(input.touchCount(), 2);
    // No up events are sent, so everything the checks find released was let go by this call.
    // Touches must end as Canceled, not as the Ended of an ordinary lift.
    sdl.releaseAll(input);
    frame();
    EXPECT_FALSE(input.getKey("Space"));
    EXPECT_FALSE(input.getMouseButton(0));
    for (const Touch& t : input.touches()) {
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    }
}

}  // namespace
}  // namespace engine
