/*
 * Calls operations on pop-up pages by published name, so this code depends on none of their
 * classes. Requests go through callOn, which reports success as a bool, and time spans come
 * through hoursFrom, which returns an empty optional when there is no usable answer.
 */
#include "game/monetisation/PopUpHooks.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/common/ByName.h"

namespace game::popups {
namespace {

// False covers two cases: nothing is published under the name, or the page did not carry out the
// operation. The null test comes first because the call dereferences page.
bool callOn(std::string_view qualifiedInstance, std::string_view operation, const engine::ValueList& args = {}) {
    engine::Log::info("pop-up {} {}", qualifiedInstance, operation);
    engine::Component* page = byname::published(qualifiedInstance);
    if (page == nullptr || !byname::call(*page, operation, args)) {
        engine::Log::info("{} not there: {} skipped", qualifiedInstance, operation);
        return false;
    }
    return true;
}

std::optional<double> hoursFrom(std::string_view operation) {
    engine::Component* keeper = byname::published("DateController.instance");
    engine::Value result;
    if (keeper == nullptr || !keeper->callOperation(operation, {}, &result)) {
        return std::nullopt;
    }
    // The keeper's result may be a float or an int32_t, and both widen to double, so an integer 30
    // becomes 30.0. A result of another type counts as no answer.
    if (const auto* hours = result.as<float>()) {
        return static_cast<double>(*hours);
    }
    if (const auto* hours = result.as<int32_t>()) {
        return static_cast<double>(*hours);
    }
    return std::nullopt;
}

}  // namespace

bool open(std::string_view qualifiedInstance) { return callOn(qualifiedInstance, "Open"); }

bool openOfflineEarnings(double hours) {
    // Narrowed to float because the page registers its "Open" operation with a float parameter.
    return callOn("OfflineEarningsPage.Instance", "Open", {engine::Value(static_cast<float>(hours))});
}

bool shareLink() { return callOn("NativeShareHandler.Instance", "NativeShareLink"); }

bool socialButtons(bool open) { return callOn("SocialBtnsController.instance", open ? "Open" : "Close"); }

bool setMenuAdTexture() { return callOn("MenuAdPage.instance", "SetMenuAdTexture"); }

bool setExitAdTexture() { return callOn("ExitPopUp.instance", "SetExitAdTexture"); }

std::optional<double> hoursSinceDailyGift() { return hoursFrom("GetTimeSpanDifference_DailyGift"); }

std::optional<double> hoursSinceOfflineEarnings() { return hoursFrom("GetTimeSpanDifference_OfflineEarnings"); }

}  // namespace game::popups
