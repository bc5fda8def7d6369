/*
 * Describes the interface's components to the reflection registry, so that their values,
 * operations and event calls can be reached by name. The enum tables come first, because the
 * registration functions below need them for fields of those types. Three functions then register
 * the layout, graphic and widget components, with eventColumns adding three text-friendly lists
 * for each widget event. registerUiTypes is the only entry point: it registers the core types
 * first and then runs the three functions, once per process.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Each EnumTraits specialisation pairs the names of an enum's values with their numbers. The
// numbers are written out here rather than taken from the enum, so a value that is added or
// renumbered there has to be changed here as well. A specialisation must also stand ahead of the
// first code that uses it, which is why these precede the registration functions.
template <>
struct EnumTraits<CanvasScaleMode> {
    static const EnumInfo& info() {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const EnumInfo e{"CanvasScaleMode",
                                {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}};
        return e;
    }
};
template <>
struct EnumTraits<ImageType> {
    static const EnumInfo& info() {
        static const EnumInfo e{"ImageType", {{"Simple", 0}, {"Filled", 1}}};
        return e;
    }
};
template <>
struct EnumTraits<FillMethod> {
    static const EnumInfo& info() {
        static const EnumInfo e{"FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}};
        return e;
    }
};
template <>
struct EnumTraits<TextAnchor> {
    static const EnumInfo& info() {
        // The numbers run row by row from the top, three to a row: row * 3 + column. LowerCenter
        // is row 2, column 1, hence 7.
        static const EnumInfo e{"TextAnchor",
                                {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                 {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                 {"LowerRight", 8}}};
        return e;
    }
};
template <>
struct EnumTraits<SliderDirection> {
    static const EnumInfo& info() {
        static const EnumInfo e{"SliderDirection",
                                {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}}};
        return e;
    }
};

namespace {

// The three reflected columns of an event's persistent calls; see UiTypes.h. Setting a column grows the list
// to its length and leaves the other columns of the calls as they were.
template <class T, class... A>
void eventColumns(TypeBuilder<T>& builder, const std::string& name, UiEvent<A...> T::*event) {
    // The column's name is the event's name plus a suffix, so "onClick" gives "onClickTargets".
    // The event is captured as a member pointer, by value, so one pair of lambdas serves every
    // object of type T and does not depend on this function's locals.
    builder.property(
        name + "Targets",
        [event](const T& self) {
            std::vector<Ref<GameObject>> out;
            for (const PersistentCall& c : (self.*event).calls) {
                out.push_back(c.target);
            }
            return out;
        },
        [event](T& self, const std::vector<Ref<GameObject>>& targets) {
            auto& calls = (self.*event).calls;
            // The list never shrinks here, so the columns can be set in any order without one
            // cutting off another. Three targets set on one call leave three calls, the two new
            // ones with default operation and argument. One target set on three calls replaces the
            // first and keeps the other two; an empty list changes nothing.
            calls.resize(std::max(calls.size(), targets.size()));
            for (size_t i = 0; i < targets.size(); ++i) {
                calls[i].target = targets[i];
            }
        });
    using Column = std::string PersistentCall::*;
    // Operations and arguments are both strings of a PersistentCall, so one body registers both
    // and the member pointer picks which of them it reads and writes.
    for (const auto& entry : {std::pair<const char*, Column>{"Operations", &PersistentCall::operation},
                              std::pair<const char*, Column>{"Arguments", &PersistentCall::argument}}) {
        const char* suffix = entry.first;
        const Column column = entry.second;  // named, not bound: clang 14 cannot capture structured bindings
        builder.property(
            name + suffix,
            [event, column](const T& self) {
                std::vector<std::string> out;
                for (const PersistentCall& c : (self.*event).calls) {
                    out.push_back(c.*column);
                }
                return out;
            },
            [event, column](T& self, const std::vector<std::string>& texts) {
                auto& calls = (self.*event).calls;
                // The same growth rule as for the targets: after setting two operations and then
                // three arguments there are three calls, the last with a default operation.
                calls.resize(std::max(calls.size(), texts.size()));
                for (size_t i = 0; i < texts.size(); ++i) {
                    calls[i].*column = texts[i];
                }
            });
    }
}

void registerLayout(Registry& r) {
    // A field is given as a member pointer, so a value written through it goes straight into the
    // member and no setter runs. Values whose change needs more work are registered as properties
    // instead, as in registerWidgets.
    r.define<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
    r.define<Canvas>("Canvas")
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("navigation", &Canvas::navigation);
}

void registerGraphics(Registry& r) {
    // Graphic is defined ahead of Image and Text, which name it as their base and therefore do not
    // list color and raycastTarget again.
    r.define<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    r.define<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise);
    r.define<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

void registerWidgets(Registry& r) {
    // The builder is kept in a variable because eventColumns takes it by reference to add the
    // event's columns to the same type.
    auto button = r.define<Button>("Button");
    // Goes through the accessors, so a change made by name runs setInteractable just as one made
    // in code does. The interactable of Slider, Toggle and Dropdown is a plain field.
    button.property("interactable", [](const Button& b) { return b.interactable(); },
                    [](Button& b, bool v) { b.setInteractable(v); })
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("focusScale", &Button::focusScale)
        .field("backKey", &Button::backKey)
        .op("Press", &Button::press);
    eventColumns(button, "onClick", &Button::onClick);

    auto trigger = r.define<EventTrigger>("EventTrigger");
    eventColumns(trigger, "pointerDown", &EventTrigger::pointerDown);
    eventColumns(trigger, "pointerUp", &EventTrigger::pointerUp);

    auto slider = r.define<Slider>("Slider");
    // Both ways of setting the value, the property and the SetValue operation, end in
    // Slider::setValue. The limits are plain fields, so writing minValue or maxValue does not call
    // it.
    slider.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .property("value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValue(v); })
        .property("normalizedValue", [](const Slider& s) { return s.normalizedValue(); },
                  [](Slider& s, float v) { s.setNormalizedValue(v); })
        .op("SetValue", &Slider::setValue);
    // The template deduces the event's argument types, so this call looks the same whatever the
    // event passes to its listeners.
    eventColumns(slider, "onValueChanged", &Slider::onValueChanged);

    r.define<ScrollView>("ScrollView")
        .field("content", &ScrollView::content)
        .field("scrollbar", &ScrollView::scrollbar)
        .field("horizontal", &ScrollView::horizontal)
        .field("wheelStep", &ScrollView::wheelStep)
        .field("keyStep", &ScrollView::keyStep)
        .property("normalizedPosition", [](const ScrollView& v) { return v.normalizedPosition(); },
                  [](ScrollView& v, float f) { v.setNormalizedPosition(f); });

    auto toggle = r.define<Toggle>("Toggle");
    // isOn and SetIsOn share Toggle::setIsOn, while graphic and group are written directly.
    toggle.field("interactable", &Toggle::interactable)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .property("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.setIsOn(v); })
        .op("SetIsOn", &Toggle::setIsOn);
    eventColumns(toggle, "onValueChanged", &Toggle::onValueChanged);
    r.define<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

    auto dropdown = r.define<Dropdown>("Dropdown");
    // Show and Hide are operations only: there is no property here that reports whether the list
    // is open.
    dropdown.field("options", &Dropdown::options)
        .field("interactable", &Dropdown::interactable)
        .field("captionText", &Dropdown::captionText)
        .property("value", [](const Dropdown& d) { return d.value(); },
                  [](Dropdown& d, int32_t v) { d.setValue(v); })
        .op("SetValue", &Dropdown::setValue)
        .op("Show", &Dropdown::show)
        .op("Hide", &Dropdown::hide);
    eventColumns(dropdown, "onValueChanged", &Dropdown::onValueChanged);
    r.define<DropdownItem>("DropdownItem").field("owner", &DropdownItem::owner).field("index", &DropdownItem::index);
    r.define<DropdownBlocker>("DropdownBlocker").field("owner", &DropdownBlocker::owner);
}

}  // namespace

void registerUiTypes() {
    // The initialiser of a local static runs once, and other threads that arrive meanwhile wait
    // for it, so repeated calls cost almost nothing. Nothing called from the lambda may call
    // registerUiTypes again, since re-entering an initialiser that is still running is undefined.
    static const bool done = [] {
        registerCoreTypes();
        Registry& r = Registry::instance();
        registerLayout(r);
        registerGraphics(r);
        registerWidgets(r);
        return true;
    }();
    (void)done;
}

}  // namespace engine
