#pragma once
// The loading screen between the menu and the levels; Levelname is the scene it loads next.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Loadinganim : public engine::Component {
public:
    static engine::Ref<Loadinganim> Obj;
    static std::string Levelname;

    static void registerType();
};

}  // namespace game
