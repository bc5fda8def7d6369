#pragma once
// The rate prompt: five stars; four or five offer the store page, one to three only a thank-you. Either button
// stores "IsRated" "true" (the prompt is not offered again by level) and tells the rate buttons, which grey
// themselves out. Low ratings never reach the store.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class RatePage : public engine::Component {
public:
    using RateSuccessCheck = std::function<void()>;
    static constexpr const char* kRatedKey = "IsRated";

    static engine::Ref<RatePage> instance;

    engine::Ref<engine::GameObject> PopUp;
    std::vector<engine::Ref<engine::GameObject>> FillStars;
    engine::Ref<engine::GameObject> RateBtn;
    engine::Ref<engine::GameObject> ThankYouBtn;
    engine::Ref<engine::Text> Desc;

    /// RateSuccessCallBack: subscribe with the returned id, unsubscribe with it.
    static int subscribeRateSuccess(RateSuccessCheck listener);
    static void unsubscribeRateSuccess(int id);

    void awake() override;
    void onDestroy() override;

    void Open();
    void StarClick(int32_t StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();

    static void registerType();

private:
    static void raiseRateSuccess();
};

}  // namespace game
