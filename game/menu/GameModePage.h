#pragma once
// The mode page: career, challenge, free world and team battle. Challenge opens once four career levels of the
// current theme are open; challenge and free world both open at seven career levels or four challenge levels; team
// battle is always open. Each mode's lock icon shows while it is shut.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct EnumInfo;
template <class E>
struct EnumTraits;
}  // namespace engine

namespace game {

class GameModePage : public engine::Component {
public:
    enum class GamemodeType : int32_t { career, challenge, freeworld, teammode };

    static engine::Ref<GameModePage> Obj;

    GamemodeType GameMode = GamemodeType::career;
    engine::Ref<engine::GameObject> ChallengeLock;
    engine::Ref<engine::GameObject> FreeWorldLock;
    engine::Ref<engine::GameObject> TeamModeLock;
    bool isChallengeUnlcok = false;
    bool isFreeworldUnlock = false;
    bool isTeamModeUnlock = true;

    void awake() override;

    void Open();
    void Close();
    /// 0 career, 1 challenge, 2 free world, 3 team battle; a shut mode or another index does nothing.
    void SelectGameMode(int32_t Index);
    /// Back without a choice: the title page again, in career mode.
    void BackBtnClick();

    static void registerType();

private:
    void drawLocks();
    void startFreeRoamLoad();
};

}  // namespace game

template <>
struct engine::EnumTraits<game::GameModePage::GamemodeType> {
    static const EnumInfo& info();
};
