#pragma once
// The more-games tile: each time it is shown it advertises the next of the maker's other games from the remote
// configuration (AdManager.MgImgList and MgLinkToList), cycling through the slots across appearances and
// launches ("LastShownMGIndex"). A slot whose picture has not arrived, or that has no link, hides the tile for
// that appearance; the position still advances.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class OtherGameController : public engine::Component {
public:
    static constexpr const char* kLastShownKey = "LastShownMGIndex";

    engine::Ref<engine::Image> OtherGameImage;
    int32_t OtherGameIndex = 0;

    void onEnable() override;

    void MGBtnClick();
    void Close();

    static void registerType();

private:
    bool slotShowable(int32_t slot) const;
};

}  // namespace game
