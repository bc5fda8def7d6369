#pragma once
// The simulated network's rewarded video on screen: a full-screen demo advert over the game and its interface,
// with a countdown to the reward point, a skip button and, once the reward is earned, a close button. While it
// shows it takes every pointer press (the game underneath gets none) and Escape skips it.
//
// The picture is laid out as plain shapes and labels in screen pixels (origin bottom-left), so that the layout
// and the buttons can be checked without a display.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine {

class UiRenderer;
class World;

namespace platform {
class SimulatedAdNetwork;
}

struct OverlayQuad {
    Rect rect;
    Color color;
};

struct OverlayLabel {
    std::string text;
    int pixelSize = 24;
    Vec2 centre{0.0f};
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct AdvertPicture {
    std::vector<OverlayQuad> quads;  // bottom first
    std::vector<OverlayLabel> labels;
    Rect skipButton;   // shown until the reward point
    Rect closeButton;  // shown from the reward point
    bool rewardReached = false;
};

/// The advert as it stands: `secondsLeft` of the countdown, on a `width` x `height` screen.
AdvertPicture layoutAdvert(float secondsLeft, float videoSeconds, bool rewardReached, float width, float height);

class AdvertOverlay {
public:
    /// The simulated network of `world`, when it is the one installed and shows a video; else null.
    static platform::SimulatedAdNetwork* showing(const World& world);

    /// Runs the countdown by `seconds` of real time.
    static void advance(const World& world, float seconds);
    /// A press at `pixel` while the advert shows: the skip or close button acts. True when the advert took it.
    static bool press(const World& world, Vec2 pixel, float width, float height);
    /// Escape: skips (or, with the reward earned, closes). True when the advert took it.
    static bool back(const World& world);
    /// Draws the advert over everything when one shows.
    static void draw(const World& world, UiRenderer& renderer, int width, int height);
};

}  // namespace engine
