#pragma once
// The level's second page set: complete, failed, loading and pause pages opened by one manager. isFromIngame
// tells the menu that it was entered from a level, so it opens on the level selection.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelCompletePage;
class LevelFailPage;
class PausePage;

class InGameUIManager : public engine::Component {
public:
    static engine::Ref<InGameUIManager> Obj;
    static bool isFromIngame;

    engine::Ref<LevelCompletePage> levelcompletepage;
    engine::Ref<LevelFailPage> levelfailpage;
    engine::Ref<engine::GameObject> loadingpage;  // a plain loading picture: it loads nothing by itself
    engine::Ref<PausePage> pausepage;

    void start() override;

    /// Ends the level (once, through the HUD's latch) and opens the complete page.
    void ShowLevelCompletePage();
    void ShowLevelFailPage();
    void ShowLoadingPage();
    void ShowPausepage();

    /// The pages' "Next": the menu at once, behind the loading page. Nothing loading in the background can
    /// replace it afterwards.
    void LoadMenuNow();

    static void registerType();
};

}  // namespace game
