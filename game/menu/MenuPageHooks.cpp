#include "game/menu/MenuPageHooks.h"

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::menupages {

namespace {

// Pages are closed (inactive) when they are opened, so the call goes to their components directly rather than
// as a message, which an inactive object would not receive.
bool callOnPage(engine::GameObject& page, std::string_view operation) {
    bool answered = false;
    for (const std::unique_ptr<engine::Component>& component : page.components()) {
        answered = component->callOperation(operation) || answered;
    }
    return answered;
}

}  // namespace

void open(const engine::Ref<engine::GameObject>& page) {
    if (!page) {
        return;
    }
    // A page without a component of its own is a plain panel: showing it is all there is to opening it.
    if (!callOnPage(*page, "Open")) {
        page->setActive(true);
    }
}

void close(const engine::Ref<engine::GameObject>& page) {
    if (!page) {
        return;
    }
    if (!callOnPage(*page, "Close")) {
        page->setActive(false);
    }
}

}  // namespace game::menupages
