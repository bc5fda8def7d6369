#include "game/player/Finalbullet.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<engine::GameObject> Finalbullet::Hitobj;
engine::Vec3 Finalbullet::Finalcharacterpos{0.0f, 0.0f, 0.0f};
engine::Vec3 Finalbullet::Finalcampos{0.0f, 0.0f, 0.0f};
engine::Vec3 Finalbullet::Finalcamrot{0.0f, 0.0f, 0.0f};

void Finalbullet::registerType() {
    engine::Registry::instance()
        .define<Finalbullet>("Finalbullet")
        .staticField("Hitobj", &Hitobj)
        .staticField("Finalcharacterpos", &Finalcharacterpos)
        .staticField("Finalcampos", &Finalcampos)
        .staticField("Finalcamrot", &Finalcamrot);
}

}  // namespace game
