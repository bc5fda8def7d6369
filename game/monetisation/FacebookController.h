#pragma once
// The social network's sign-in: initialised (or its app activation reported) on creation, and a log-in button
// that logs in with the read permissions `perms`, or out when someone is logged in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FacebookController : public engine::Component {
public:
    static engine::Ref<FacebookController> instance;

    std::vector<std::string> perms{"public_profile", "email"};

    void awake() override;
    void onDestroy() override;

    void FBLogIn();
    void FBLogOut();
    /// Sharing goes through the share sheet (NativeShareHandler); this does nothing.
    void FBShare() {}

    static void registerType();
};

}  // namespace game
