#include "engine/ui/Toggle.h"

#include "engine/core/World.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    updateGraphic();
    const Ref<Component> self(this);
    if (on && group) {
        group->turnOthersOff(*this);
    }
    if (self) {
        onValueChanged.invoke(*this, on);
    }
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    updateGraphic();
}

void Toggle::start() {
    updateGraphic();
    if (isOn_ && group) {
        group->turnOthersOff(*this);
    }
}

void Toggle::onPointerClick(const PointerEventData& event) {
    if (!interactable || event.button != PointerButton::Left) {
        return;
    }
    if (isOn_ && group && !group->allowSwitchOff) {
        return;  // one of an exclusive group stays on until another is chosen
    }
    setIsOn(!isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* g = graphic.get()) {
        g->setEnabled(isOn_);
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    // Toggles name their group, not the other way round, so that a scene file only says it once. Asked only
    // when a toggle changes, never per frame.
    std::vector<Toggle*> out;
    for (Toggle* t : world().findObjectsOfType<Toggle>()) {
        if (t->group.get() == this) {
            out.push_back(t);
        }
    }
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles()) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::turnOthersOff(const Toggle& keep) {
    const std::vector<Toggle*> found = toggles();
    // Held weakly: a listener of one toggle may destroy another.
    const std::vector<Ref<Toggle>> members(found.begin(), found.end());
    for (const Ref<Toggle>& t : members) {
        if (t && t.get() != &keep && t->isOn()) {
            t->setIsOn(false);
        }
    }
}

}  // namespace engine
