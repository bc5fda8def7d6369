#pragma once
// The first launch's full-screen fix: full screen off at once, then on a second later, and "EnableFullScreen"
// set to 1 so it never runs again. The window follows only when it may (not with --windowed, offscreen or
// headless); the request is recorded either way.

#include "engine/core/Component.h"

namespace game {

class FullScreenController : public engine::Component {
public:
    static constexpr const char* kKey = "EnableFullScreen";

    void awake() override;
    void ShowFullScreen();

    static void registerType();
};

}  // namespace game
