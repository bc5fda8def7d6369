/*
 * Drives the page on which the player sets up a free-world match. The enemy count and difficulty
 * are statics, so they outlive the page, and start() copies them back into the widgets. Slider,
 * step buttons and difficulty buttons write to the statics and then refresh what is shown, each
 * widget being optional. The rule is not the player's choice: it follows from `temp` and is passed
 * on through static flags of UIcontrol. Continue() hands over to Levelshandler and hides the page.
 */
#include "game/enemies/FreeWorldTargetPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/hud/UIcontrol.h"

namespace game {

int32_t FreeWorldTargetPage::AIDificulty = 0;
int32_t FreeWorldTargetPage::AITargetVal = 3;

namespace {

bool holds(const std::vector<int32_t>& list, int32_t number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

}  // namespace

void FreeWorldTargetPage::start() {
    // Set without notifying, so that restoring the stored choice does not count as the player
    // changing it.
    if (AISlider) {
        AISlider->setValueWithoutNotify(static_cast<float>(AITargetVal));
    }
    if (DificultyType) {
        DificultyType->setValueWithoutNotify(AIDificulty);
    }
    SetAiDificultyType();
    showTargetCount();
}

void FreeWorldTargetPage::SetAiDificultyType() {
    engine::Log::info("temp:={}", temp);
    const char* text = "The terrorists have taken over the cargo yard, \n \n Clear them out soldier.";
    // The tests run in a fixed order and the first match wins. With the default lists, all {0},
    // and `temp` 0, the page gets the in-sequence rule. A number found in no list raises no flag
    // and keeps the cargo yard text. The flags are only raised here, never lowered.
    if (holds(isSerialAiTarget, temp)) {
        UIcontrol::isSerialAiTarget = true;
        text = "Eliminate all the enemies \n \n in the sequence given in the map.";
    } else if (holds(isKillAiWithinTime, temp)) {
        UIcontrol::isKillAiWithinTime = true;
        text = "After your first shot on an enemy \n \n you'll have 10 seconds to kill them \n\n before they sound the "
               "alarm.";
    } else if (holds(isAiNotToKill, temp)) {
        UIcontrol::isAiNotToKill = true;
        text = "all enemies soldier, \n \n the green dots on the map are secret agents \n \n do not fire at them.";
    }
    if (TargetText) {
        TargetText->text = text;
    }
}

void FreeWorldTargetPage::SetAITarget() {
    if (!AISlider) {
        return;
    }
    // Rounds to the nearest whole number, where a plain cast would cut: 7.6 gives 8 enemies, not
    // 7.
    AITargetVal = static_cast<int32_t>(std::lround(AISlider->value()));
    showTargetCount();
}

void FreeWorldTargetPage::NextIndex() { stepTarget(+1); }

void FreeWorldTargetPage::PrevIndex() { stepTarget(-1); }

void FreeWorldTargetPage::stepTarget(int32_t by) {
    // Stops at both ends instead of wrapping round: from 20 a step up stays at 20, from 3 a step
    // down stays at 3.
    AITargetVal = std::clamp(AITargetVal + by, kFewestEnemies, kMostEnemies);
    if (AISlider) {
        AISlider->setValueWithoutNotify(static_cast<float>(AITargetVal));
    }
    showTargetCount();
}

void FreeWorldTargetPage::SelectAIDificulty(int32_t index) {
    for (size_t i = 0; i < AllButtons.size(); ++i) {
        engine::Image* button = AllButtons[i].get();
        // Each button is redrawn, so the earlier choice loses its mark: index 1 of three buttons
        // gives sprites 0, 1, 0. If ButtonSprite is too short for the sprite wanted, the button
        // keeps the one it has.
        const size_t sprite = static_cast<int32_t>(i) == index ? 1 : 0;
        if (button != nullptr && sprite < ButtonSprite.size()) {
            button->sprite = ButtonSprite[sprite];
        }
    }
    AIDificulty = index;
    // Keeps the dropdown in step with the buttons; no notification is sent, so the change cannot
    // come back here as a new selection.
    if (DificultyType) {
        DificultyType->setValueWithoutNotify(index);
    }
}

void FreeWorldTargetPage::Continue() {
    // A second press (a double click, or the console) would wake the group twice and pick two secret agents.
    if (continued_) {
        engine::Log::info("Continue: the free world is already on its way");
        return;
    }
    // Set before the group is woken, so a call arriving during EnableFreeWorld() is turned away
    // too. It also stays set when there is no Levelshandler, and the page is hidden in either
    // case.
    continued_ = true;
    if (Levelshandler* levels = Levelshandler::Obj.get()) {
        levels->EnableFreeWorld();
    } else {
        engine::Log::warning("Continue: no level set-up in this scene to wake the free world");
    }
    gameObject().setActive(false);
}

void FreeWorldTargetPage::showTargetCount() const {
    if (TargetAICount) {
        TargetAICount->text = std::to_string(AITargetVal);
    }
}

void FreeWorldTargetPage::registerType() {
    engine::Registry::instance()
        .define<FreeWorldTargetPage>("FreeWorldTargetPage")
        .field("TargetAICount", &FreeWorldTargetPage::TargetAICount)
        .field("TargetText", &FreeWorldTargetPage::TargetText)
        .field("AISlider", &FreeWorldTargetPage::AISlider)
        .field("DificultyType", &FreeWorldTargetPage::DificultyType)
        .field("AllButtons", &FreeWorldTargetPage::AllButtons)
        .field("ButtonSprite", &FreeWorldTargetPage::ButtonSprite)
        .field("isSerialAiTarget", &FreeWorldTargetPage::isSerialAiTarget)
        .field("isKillAiWithinTime", &FreeWorldTargetPage::isKillAiWithinTime)
        .field("isAiNotToKill", &FreeWorldTargetPage::isAiNotToKill)
        .field("temp", &FreeWorldTargetPage::temp)
        .op("SetAiDificultyType", &FreeWorldTargetPage::SetAiDificultyType)
        .op("SetAITarget", &FreeWorldTargetPage::SetAITarget)
        .op("NextIndex", &FreeWorldTargetPage::NextIndex)
        .op("PrevIndex", &FreeWorldTargetPage::PrevIndex)
        .op("SelectAIDificulty", &FreeWorldTargetPage::SelectAIDificulty)
        .op("Continue", &FreeWorldTargetPage::Continue)
        .staticField("AIDificulty", &AIDificulty)
        .staticField("AITargetVal", &AITargetVal);
}

}  // namespace game
