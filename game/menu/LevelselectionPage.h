#pragma once
// The career level selection page: the levels of the current theme (Forest or Snow, each with its own progress) in
// groups of five that slide sideways, a lock on every level above the highest open one, CONTINUE for that level,
// and the way on to the gun shop. CurrentLevel is the level the next gameplay scene plays.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LevelselectionPage : public engine::Component {
public:
    static constexpr float kGroupOffset = 1280.0f;  // a group off to the side stands one screen width away

    static engine::Ref<LevelselectionPage> instance;
    static int32_t CurrentLevel;  // 1-based
    static int32_t unlokedlevelcount;  // highest unlocked level of the current theme when the page last opened
    static int32_t totallevels;  // level buttons on the page when the locks were last drawn

    std::vector<engine::Ref<engine::GameObject>> AllLevels;  // entry i is level i + 1; each has a child "Lock"
    std::vector<engine::Ref<engine::GameObject>> LvlsGroupsList;  // group g holds levels 5g + 1 .. 5g + 5
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<engine::GameObject> PrevBtn;
    int32_t currentGroupIndex = 0;
    float AnimTime = 0.5f;
    engine::Ref<engine::Text> TitleTxt;
    engine::Ref<engine::GameObject> WarningPopup;
    engine::Ref<engine::GameObject> LvlHelpHand1;
    engine::Ref<engine::GameObject> LvlHelpHand2;
    // The scene of each level and challenge level, for Delay.
    std::vector<int32_t> Themes{1, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int32_t> ChallengeLevelForTheme1{1, 2, 5, 7, 9, 11, 13, 15, 17, 19};
    std::vector<int32_t> ChallengeLevelForTheme2{3, 4, 6, 8, 10, 12, 14, 16, 18, 20};

    void awake() override;

    void Open();
    void Close();
    void NextBtnClick();
    void PrevBtnClick();
    void SelectLevel(int32_t Index);
    void ContinueBtnClick();
    void Continue();
    void ShowUpgradePage();
    void ShowMenu();
    /// HOME: the title page.
    void HomeBtnClick();
    void ForestThemeClick();
    void SnowThemeClick();
    void DownloadGame_1();
    void DownloadGame_2();
    void Delay();
    void AssignLocks();

    static void registerType();

private:
    int32_t lastGroup() const;
    void placeGroups();
    void slide(int32_t from, float fromX, int32_t to);
    void switchTheme(const std::string& key, int32_t theme);
};

}  // namespace game
