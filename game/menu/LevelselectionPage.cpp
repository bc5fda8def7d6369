#include "game/menu/LevelselectionPage.h"

#include "engine/core/Reflection.h"

namespace game {

engine::Ref<LevelselectionPage> LevelselectionPage::instance;
int32_t LevelselectionPage::CurrentLevel = 1;
int32_t LevelselectionPage::unlokedlevelcount = 0;

void LevelselectionPage::registerType() {
    engine::Registry::instance()
        .define<LevelselectionPage>("LevelselectionPage")
        .staticField("instance", &instance)
        .staticField("CurrentLevel", &CurrentLevel)
        .staticField("unlokedlevelcount", &unlokedlevelcount);
}

}  // namespace game
