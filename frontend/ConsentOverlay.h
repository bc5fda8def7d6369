#pragma once
// The simulated social network's login consent dialog, drawn by the window over the game and its interface
// while a login waits for the player's answer: the network's name, what the game asks to see, and ALLOW and
// CANCEL buttons. While it shows it takes every pointer press and key (the game underneath gets none); Escape
// cancels. A run without a window answers through the console or an answer set in advance instead.
//
// Laid out as plain shapes and labels in screen pixels (origin bottom-left), like the adverts, so that the
// buttons can be checked without a display.

#include <string>
#include <vector>

#include "frontend/AdvertOverlay.h"

namespace engine {

struct ConsentPicture {
    std::vector<OverlayQuad> quads;  // bottom first
    std::vector<OverlayLabel> labels;
    Rect allowButton;
    Rect cancelButton;
};

/// The dialog asking, for the game `appName`, for `permissions` on a `width` x `height` screen.
ConsentPicture layoutConsent(const std::string& appName, const std::vector<std::string>& permissions, float width,
                             float height);

class ConsentOverlay {
public:
    /// True while a login of `world`'s social network waits for an answer.
    static bool showing(const World& world);
    /// A press at `pixel`: ALLOW accepts, CANCEL cancels, anywhere else does nothing. True when the dialog shows
    /// (it took the press).
    static bool press(const World& world, Vec2 pixel, float width, float height);
    /// Escape: cancels the login. True when the dialog showed.
    static bool back(const World& world);
    /// Draws the dialog over everything while it shows.
    static void draw(const World& world, UiRenderer& renderer, int width, int height);
};

}  // namespace engine
