#pragma once
// Gives a model one look picked at random from a set on its first frame, so that crowds of one prefab differ.
// A look is the finish (colour) the primitive is drawn in.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace game {

class Getrandomtextures : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> Objtoassignmat;
    std::vector<engine::Color> Allmat;

    void start() override;

    static void registerType();
};

}  // namespace game
