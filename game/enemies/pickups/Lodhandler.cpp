/*
 * Switches scenery between detailed and low-detail models, by camera distance or on command. Each
 * `LodGroup` sets its direct children active or inactive as the camera crosses `switchDistance`.
 * `Lodhandler` lists the groups below it once, in `start`, and its commands act on that list, so
 * groups added later are not reached.
 */
#include "game/enemies/pickups/Lodhandler.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Render.h"

namespace game {
namespace {

// Case matters and the position does not: "Rock_Low" counts as low-detail, "rock_low" does not.
bool isLowModel(const engine::GameObject& object) { return object.name().find("Low") != std::string_view::npos; }

// Every transform below `root`, counted, with those that carry a group kept.
void collectGroups(engine::GameObject& root, std::vector<engine::Ref<engine::Transform>>& out, int& examined) {
    for (const auto& child : root.children()) {
        ++examined;
        if (child->getComponent<LodGroup>() != nullptr) {
            out.emplace_back(&child->transform());
        }
        // The search continues below an object that has a group, so nested groups are listed too;
        // a group on the starting object itself is not.
        collectGroups(*child, out, examined);
    }
}

}  // namespace

void LodGroup::update() {
    const engine::Camera* camera = engine::Camera::main(world());
    if (camera == nullptr) {
        return;
    }
    // With the default of 60, a camera at 59 units shows the detailed children and one at exactly
    // 60 the low ones.
    const bool near =
        engine::math::distance(camera->transform().position(), transform().position()) < switchDistance;
    for (const auto& child : gameObject().children()) {
        const bool wanted = isLowModel(*child) ? !near : near;
        // Only a child whose state differs is switched, so nothing is toggled while the camera
        // stays on one side.
        if (child->activeSelf() != wanted) {
            child->setActive(wanted);
        }
    }
}

void LodGroup::registerType() {
    engine::Registry::instance().define<LodGroup>("LodGroup").field("switchDistance", &LodGroup::switchDistance);
}

void Lodhandler::start() {
    Alllodobjects.clear();
    int examined = 0;
    collectGroups(gameObject(), Alllodobjects, examined);
    engine::Log::info("Lodhandler examined {} objects", examined);
}

void Lodhandler::update() {
    // Each flag is cleared as its command runs, so it acts once per setting. Setting `Disablelods`
    // along with this one lets the low models stay, since an enabled group chooses its children
    // again on its next update.
    if (Disableobjects) {
        Disableobjects = false;
        keepLowModels();
    }
    if (Disablelods) {
        Disablelods = false;
        setGroupsEnabled(false);
    }
    // Handled last, so the groups end up enabled when both switching commands are set in one
    // frame.
    if (Enablelods) {
        Enablelods = false;
        setGroupsEnabled(true);
    }
}

// The first two children of each group go dark, and of them the low-detail ones light again.
void Lodhandler::keepLowModels() {
    for (const auto& ref : Alllodobjects) {
        if (!ref) {
            continue;
        }
        const auto& children = ref->gameObject().children();
        // Caps the loops for a group with fewer than two children; a third child and beyond keep
        // their state.
        const size_t count = std::min<size_t>(2, children.size());
        for (size_t i = 0; i < count; ++i) {
            children[i]->setActive(false);
        }
        for (size_t i = 0; i < count; ++i) {
            if (isLowModel(*children[i])) {
                children[i]->setActive(true);
            }
        }
    }
}

void Lodhandler::setGroupsEnabled(bool enabled) {
    for (const auto& ref : Alllodobjects) {
        if (!ref) {
            continue;
        }
        // Looked up again because the list holds transforms, not groups. Only the component is
        // switched, so the models stay as they last were.
        if (auto* group = ref->gameObject().getComponent<LodGroup>()) {
            group->setEnabled(enabled);
        }
    }
}

void Lodhandler::registerType() {
    engine::Registry::instance()
        .define<Lodhandler>("Lodhandler")
        .field("Alllodobjects", &Lodhandler::Alllodobjects)
        .field("Disableobjects", &Lodhandler::Disableobjects)
        .field("Disablelods", &Lodhandler::Disablelods)
        .field("Enablelods", &Lodhandler::Enablelods);
}

}  // namespace game
