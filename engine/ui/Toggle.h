#pragma once
// A toggle: a click flips isOn. Toggles that share a group are exclusive: turning one on turns the others off,
// and unless the group allows switching off, clicking the one that is on leaves it on. The check mark graphic
// is enabled only while the toggle is on.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> graphic;  // the check mark
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state, running onValueChanged when it changes and turning the group's others off.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void start() override;
    void onPointerClick(const PointerEventData& event) override;

private:
    void updateGraphic();
    bool isOn_ = true;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    /// The active toggles of this group, in tree order.
    std::vector<Toggle*> toggles() const;
    /// The first toggle of the group that is on; null when none is.
    Toggle* activeToggle() const;
    /// Turns every toggle of the group but `keep` off.
    void turnOthersOff(const Toggle& keep);
};

}  // namespace engine
