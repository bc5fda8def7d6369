/*
 * Passes requests from the enemies to the current UIcontrol, found through its static Obj.
 * Messages go by operation name through byname::call, while the kills text and the chopper alert
 * are written straight to the HUD's fields. A failed level is remembered as a ref to its HUD,
 * which levelFailRequested() compares with the current one.
 */
#include "game/enemies/HudRequests.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/hud/UIcontrol.h"

namespace game::hud {
namespace {

// The HUD whose level has been failed; a new HUD is a new level, and a destroyed one reads null.
engine::Ref<UIcontrol> failedLevel;

}  // namespace

void showLevelFailMessage(int32_t index) {
    UIcontrol* ui = UIcontrol::Obj.get();
    if (ui == nullptr) {
        return;
    }
    // Marked before the call and whatever its result, so the level counts as failed even if the
    // HUD has no such operation.
    failedLevel = ui;
    byname::call(*ui, "ShowLevelFailMessage", {engine::Value(index)});
}

void showWaveCompleteMessage() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        byname::call(*ui, "ShowWaveCompleteMessage");
    }
}

void settarget() {
    if (UIcontrol* ui = UIcontrol::Obj.get()) {
        byname::call(*ui, "Settarget");
    }
}

void showKillsOfTarget() {
    const UIcontrol* ui = UIcontrol::Obj.get();
    if (ui == nullptr || !ui->Targettext) {
        return;
    }
    ui->Targettext->text = std::to_string(UIcontrol::Noofenemieskilled) + " / " + std::to_string(UIcontrol::Leveltarget);
}

void showChopperAlert() {
    const UIcontrol* ui = UIcontrol::Obj.get();
    if (ui != nullptr && ui->Chopperalertmessageobj) {
        ui->Chopperalertmessageobj->setActive(true);
    }
}

bool levelFailRequested() {
    const UIcontrol* ui = UIcontrol::Obj.get();
    // The null test must come first: with no HUD and no failure both refs would be null and
    // compare equal.
    return ui != nullptr && (failedLevel.get() == ui || ui->Islevelended);
}

}  // namespace game::hud
