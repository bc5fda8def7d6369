/*
 * Keeps the index as it was given, clamps it on reading, and builds the open list out of scene
 * objects whenever it is shown. A click on the drop-down switches between show and hide; the items
 * and the blocker that show creates hold a reference to their owner and call its hide, an item
 * then setValue as well. list_ doubles as the open flag, so it has to be set and reset together
 * with blocker_.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int32_t Dropdown::value() const {
    if (options.empty()) {
        return 0;
    }
    // With three options a stored 7 reads as 2. The empty case has to return earlier, as the upper
    // bound would be -1.
    return math::clamp(raw_, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int32_t index) {
    // The clamped readings are compared, not raw_: with three options, going from 2 to 9 stores 9
    // but still reads 2, so no event runs.
    const int32_t before = value();
    raw_ = index;
    // Comes before the event so that handlers find the caption already showing the new option.
    refreshShownValue();
    if (value() != before) {
        onValueChanged.invoke(*this, value());
    }
}

void Dropdown::setValueWithoutNotify(int32_t index) {
    raw_ = index;
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get()) {
        caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value())];
    }
}

void Dropdown::start() { refreshShownValue(); }

// The list hangs under the canvas root, not under the drop-down, so it has to be closed explicitly
// here.
void Dropdown::onDisable() { hide(); }

void Dropdown::onPointerClick(const PointerEventData& event) {
    if (!interactable || event.button != PointerButton::Left) {
        return;
    }
    if (expanded()) {
        hide();
    } else {
        show();
    }
}

namespace {

RectTransform& placeAt(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = object.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

}  // namespace

void Dropdown::show() {
    if (expanded() || options.empty()) {
        return;
    }
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (canvas == nullptr || own == nullptr || own->layoutFrame() < 0) {
        return;  // not on a laid-out canvas: nowhere to open
    }
    // The list lies on the canvas root, below the drop-down's lower edge, as wide as it, one row per option as
    // tall as the drop-down.
    const float scale = canvas->scale();
    const Rect bounds = own->screenRect();
    // screenRect is in pixels while positions and sizes are in canvas units: at scale 1.5 a 300x60
    // rectangle at (150, 90) becomes 200x40 at (100, 60).
    const Vec2 below = bounds.min / scale;
    const Vec2 row = bounds.size / scale;
    GameObject& root = canvas->gameObject();

    // Created before the list: later siblings are on top, so the options stay above the blocker.
    GameObject& blocker = world().createObject("Dropdown Blocker", &root);
    blocker.addComponent<RectTransform>()->stretchToParent();
    auto* shade = blocker.addComponent<Image>();
    // Fully transparent, yet raycastTarget keeps its default of true, so the blocker still takes
    // clicks.
    shade->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    blocker.addComponent<DropdownBlocker>()->owner = this;
    blocker_ = &blocker;

    GameObject& list = world().createObject("Dropdown List", &root);
    placeAt(list, Vec2(0.0f), Vec2(0.0f, 1.0f), below, Vec2(row.x, row.y * static_cast<float>(options.size())));
    list_ = &list;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject& item = world().createObject("Item " + std::to_string(i), &list);
        // Anchor and pivot are both the top centre, so each row hangs from the list's top edge:
        // with rows 40 high, item 2 sits at -80.
        placeAt(item, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -row.y * static_cast<float>(i)), row);
        item.addComponent<Image>()->tint = static_cast<int32_t>(i) == value() ? Color{0.8f, 0.8f, 0.8f, 1.0f} : Color{};
        auto* pick = item.addComponent<DropdownItem>();
        pick->owner = this;
        pick->index = static_cast<int32_t>(i);
        GameObject& label = world().createObject("Item Label", &item);
        label.addComponent<RectTransform>()->stretchToParent();
        auto* text = label.addComponent<Text>();
        text->text = options[i];
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
    }
}

void Dropdown::hide() {
    // Deactivated at once so that no later pointer of this frame finds them; destroyed at the end of the frame.
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* o = part->get()) {
            o->setActive(false);
            world().destroy(*o);
        }
        part->reset();
    }
}

void DropdownItem::onPointerClick(const PointerEventData& event) {
    if (event.button != PointerButton::Left) {
        return;
    }
    if (Dropdown* d = owner.get()) {
        // Copied first because hide deactivates this item's object and queues it for destruction.
        // Hiding before setValue means that onValueChanged handlers find the list closed.
        const int32_t chosen = index;
        d->hide();
        d->setValue(chosen);
    }
}

void DropdownBlocker::onPointerClick(const PointerEventData&) {
    if (Dropdown* d = owner.get()) {
        d->hide();
    }
}

}  // namespace engine
