#pragma once
// A drop-down: a click opens a list of its options; picking one sets value (the option's index), shows it in
// the caption and closes the list, as does a click anywhere outside it.
//
// The open list is made of objects like any other element, so that hit tests, the console and the frontend
// treat it alike: under the drop-down's canvas, on top of everything else there, a full-screen "Dropdown
// Blocker" and a "Dropdown List" holding one "Item N" per option (an image with a text child), placed just below
// the drop-down.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown final : public Component, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    bool interactable = true;
    Ref<Text> captionText;
    UiEvent<int32_t> onValueChanged;

    /// The chosen index, clamped to the options (0 when there are none); like a slider's value it keeps what it
    /// was given, so a scene file may give it before the options.
    int32_t value() const;
    /// Sets the index, running onValueChanged when the index read changes.
    void setValue(int32_t index);
    void setValueWithoutNotify(int32_t index);
    /// The caption's text: the chosen option.
    void refreshShownValue();

    void show();
    void hide();
    bool expanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }

    void start() override;
    void onDisable() override;
    void onPointerClick(const PointerEventData& event) override;

private:
    int32_t raw_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

/// One option of an open drop-down's list; a click picks it.
class DropdownItem final : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int32_t index = 0;
    void onPointerClick(const PointerEventData& event) override;
};

/// Behind an open drop-down's list: a click closes the list.
class DropdownBlocker final : public Component, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    void onPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
