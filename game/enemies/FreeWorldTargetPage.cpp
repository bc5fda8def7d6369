#include "game/enemies/FreeWorldTargetPage.h"

#include "engine/core/Reflection.h"

namespace game {

int32_t FreeWorldTargetPage::AIDificulty = 0;
int32_t FreeWorldTargetPage::AITargetVal = 3;

void FreeWorldTargetPage::registerType() {
    engine::Registry::instance()
        .define<FreeWorldTargetPage>("FreeWorldTargetPage")
        .staticField("AIDificulty", &AIDificulty)
        .staticField("AITargetVal", &AITargetVal);
}

}  // namespace game
