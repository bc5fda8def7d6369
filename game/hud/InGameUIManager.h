#pragma once
// Page manager of the in-level pages. isFromIngame tells the menu that it was entered from a level, so it
// opens on the level selection.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class InGameUIManager : public engine::Component {
public:
    static engine::Ref<InGameUIManager> Obj;
    static bool isFromIngame;

    static void registerType();
};

}  // namespace game
