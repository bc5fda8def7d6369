#pragma once
// The simulated network's adverts on screen, over the game and its interface:
// - the rewarded video: a full-screen demo advert with a countdown to the reward point, a skip button and, once
//   the reward is earned, a close button;
// - the interstitial: a full-screen poster whose close button appears after a second;
// - the banner: a strip at the bottom centre, drawn while the game wants it shown.
// While a full-screen advert shows it takes every pointer press (the game underneath gets none) and Escape closes
// it once its close button shows, or skips the video.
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

/// The video as it stands: `secondsLeft` of the countdown, on a `width` x `height` screen.
AdvertPicture layoutAdvert(float secondsLeft, float videoSeconds, bool rewardReached, float width, float height);
/// The interstitial `secondsShown` after it opened; its close button once `closeShown`.
AdvertPicture layoutInterstitial(float secondsShown, bool closeShown, float width, float height);
/// The banner strip at the bottom centre.
AdvertPicture layoutBanner(float width, float height);

class AdvertOverlay {
public:
    /// The simulated network of `world`, when it is the one installed and shows a full-screen advert; else null.
    static platform::SimulatedAdNetwork* showing(const World& world);
    /// What is drawn now: the full-screen advert, else the banner when it shows; empty when neither.
    static AdvertPicture picture(const World& world, float width, float height);

    /// A press at `pixel` while a full-screen advert shows: the skip or close button acts, anywhere else on the
    /// poster is a click of the advert. True when the advert took it.
    static bool press(const World& world, Vec2 pixel, float width, float height);
    /// Escape: skips the video, or closes the advert once its close button shows. True when the advert took it.
    static bool back(const World& world);
    /// Draws the advert over everything when one shows.
    static void draw(const World& world, UiRenderer& renderer, int width, int height);
};

}  // namespace engine
