#pragma once
// The objective page of the free world: how many enemies to face (3 to 20), how tough they are, and the rule of
// the match, which the page reads from its objective lists. Its choices last between matches of one run.
// Continue brings the free-world group to life once.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Dropdown;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class FreeWorldTargetPage : public engine::Component {
public:
    static int32_t AIDificulty;  // 0 easy, 1 medium, 2 hard
    static int32_t AITargetVal;  // enemies to fight, 3 to 20

    static constexpr int32_t kFewestEnemies = 3;
    static constexpr int32_t kMostEnemies = 20;

    engine::Ref<engine::Text> TargetAICount;  // the chosen number of enemies
    engine::Ref<engine::Text> TargetText;  // the rule of the match
    engine::Ref<engine::Slider> AISlider;
    engine::Ref<engine::Dropdown> DificultyType;
    std::vector<engine::Ref<engine::Image>> AllButtons;  // the difficulty buttons, easy to hard
    std::vector<std::string> ButtonSprite;  // 0 normal, 1 selected
    // Objective numbers of each rule; the first list holding this page's number decides.
    std::vector<int32_t> isSerialAiTarget{0};
    std::vector<int32_t> isKillAiWithinTime{0};
    std::vector<int32_t> isAiNotToKill{0};
    int32_t temp = 0;  // this page's objective number

    void start() override;
    /// The rule of the match: sets its flag on the HUD and shows its text.
    void SetAiDificultyType();
    /// The slider moved: its value is the number of enemies.
    void SetAITarget();
    void NextIndex();
    void PrevIndex();
    void SelectAIDificulty(int32_t index);
    /// The player is ready: the free-world group comes to life and the page goes. A second press does nothing.
    void Continue();

    static void registerType();

private:
    void showTargetCount() const;
    void stepTarget(int32_t by);

    bool continued_ = false;
};

}  // namespace game
