// Buttons, sliders, toggles, drop-downs and images.

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

namespace engine::test {
namespace {

// What persistent calls reach: registered operations by name.
class Counter : public Component {
public:
    int total = 0;
    // Starts outside the 0 to 4 range of the slider test, so a call that never arrives can't pass
    // for a real level.
    float level = -1.0f;
    void add(int32_t n) { total += n; }
    void setLevel(float v) { level = v; }
};

class Widgets : public UiFixture {
protected:
    void SetUp() override {
        // Persistent calls name their operation as text, so "Add" and "SetLevel" in the tests
        // below resolve through this registration.
        Registry::instance().define<Counter>("Counter").op("Add", &Counter::add).op("SetLevel", &Counter::setLevel);
        root = &canvas("Canvas");
        counter = world.createObject("Target").addComponent<Counter>();
    }
    void click(const std::string& path) {
        std::string error;
        // A failed ASSERT leaves only this helper, so the calling test runs on and its later
        // checks may fail too.
        ASSERT_TRUE(ui.pointerAtPath(path, PointerAction::Click, Vec2(0.0f), &error)) << error;
    }
    // Writes a field by its registered name. It returns void because the ASSERT macros need that,
    // and the null check has to come before f is used.
    static void setField(Component& c, const std::string& field, Value v) {
        const FieldInfo* f = c.type().findField(field);
        ASSERT_NE(f, nullptr) << field;
        ASSERT_TRUE(f->set(c, v)) << field;
    }
    GameObject* root = nullptr;
    Counter* counter = nullptr;
};

// --- buttons ---

TEST_F(Widgets, ClickingANamedButtonRunsItsPersistentCallsThenItsListeners) {
    GameObject& play = box("Play", *root, {100, 100}, {200, 80});
    auto* button = play.addComponent<Button>();
    // As a scene file gives them: three parallel lists.
    setField(*button, "onClickTargets", ValueList{Value(world.findPath("Target")), Value(world.findPath("Target"))});
    // Entries pair up by index across the three lists: the first call is Add with "3", the second
    // Add with "4". The arguments are text and become the int32_t that Counter::add takes.
    setField(*button, "onClickOperations", ValueList{Value("Add"), Value("Add")});
    setField(*button, "onClickArguments", ValueList{Value("3"), Value("4")});
    std::vector<int> seen;
    // The listener notes the total at the moment it runs. A single 7 (3 + 4) shows that both
    // persistent calls came before it; a listener run first would have noted 0.
    button->onClick.addListener([&] { seen.push_back(counter->total); });
    click("Canvas/Play");
    EXPECT_EQ(counter->total, 7);
    EXPECT_EQ(seen, std::vector<int>{7});
    // The operation by name does the same.
    ASSERT_TRUE(button->callOperation("Press"));
    // Press runs both calls once more: 7 + 3 + 4 = 14.
    EXPECT_EQ(counter->total, 14);
}

TEST_F(Widgets, ButtonThatIsNotInteractableIgnoresClicksAndLooksDisabled) {
    GameObject& play = box("Play", *root, {100, 100}, {200, 80});
    auto* button = play.addComponent<Button>();
    button->targetGraphic = play.getComponent<Image>();
    button->onClick.calls.push_back({world.findPath("Target"), nullptr, "Add", "1"});
    box("Backdrop", play, {0, 0}, {0, 0}, false);  // keeps the parent the top-most element
    button->setInteractable(false);
    click("Canvas/Play");
    EXPECT_EQ(counter->total, 0);
    EXPECT_EQ(play.getComponent<Image>()->tint, button->disabledColor);
    // A true result means only that the operation could be called. The total stays 0 because the
    // button ignores the press while it is not interactable.
    ASSERT_TRUE(button->callOperation("Press"));
    EXPECT_EQ(counter->total, 0);

    button->setInteractable(true);
    // The point lies inside the button (x 100 to 300, y 100 to 180). Down and up are sent
    // separately, with the same pointer id, so that the pressed tint can be seen between them.
    ui.pointerDown(1, {150, 150});
    EXPECT_EQ(play.getComponent<Image>()->tint, button->pressedColor);
    ui.pointerUp(1, {150, 150});
    EXPECT_EQ(play.getComponent<Image>()->tint, button->normalColor);
    EXPECT_EQ(counter->total, 1);
}

TEST_F(Widgets, FaultyPersistentCallsAreReportedWithTheButton) {
    auto* button = box("Play", *root, {100, 100}, {200, 80}).addComponent<Button>();
    struct Case {
        PersistentCall call;
        const char* logged;
    };
    // One case for each way a call can fail: an operation Counter doesn't register, text that
    // can't become an int32_t, and a null target.
    const Case cases[] = {
        {{world.findPath("Target"), nullptr, "Launch", ""}, "has no operation \"Launch\""},
        {{world.findPath("Target"), nullptr, "Add", "lots"}, "\"lots\" is not an argument"},
        {{nullptr, nullptr, "Add", "1"}, "has no target"},
    };
    for (const Case& c : cases) {
        // Without clearing, the button's path logged by an earlier case would satisfy the check
        // for a later one.
        Log::clearCaptured();
        // Assigning the whole list replaces the previous faulty call, so each press reports on one
        // case.
        button->onClick.calls = {c.call};
        button->press();
        EXPECT_TRUE(Log::contains(c.logged)) << c.logged;
        EXPECT_TRUE(Log::contains("Canvas/Play")) << "names the button";
    }
    // None of the faulty calls may reach Counter::add, not even the one whose target and operation
    // are valid but whose argument is not.
    EXPECT_EQ(counter->total, 0);
}

TEST_F(Widgets, CopiedButtonKeepsItsCallsButNotRunTimeListeners) {
    GameObject& panel = box("Panel", *root, {0, 0}, {10, 10});
    GameObject& inner = world.createObject("Score", &panel);
    auto* own = inner.addComponent<Counter>();
    auto* button = box("Play", panel, {0, 0}, {10, 10}).addComponent<Button>();
    // The target lies inside the panel that is about to be copied, so the copy has to swap this
    // reference for its own Score object.
    button->onClick.calls.push_back({&inner, nullptr, "Add", "1"});
    int heard = 0;
    button->onClick.addListener([&] { ++heard; });
    GameObject& copy = world.instantiate(panel, root);
    // The path is looked up from the copy's root, so this presses the copied button and not the
    // one it came from.
    copy.findPath("Play")->getComponent<Button>()->press();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(own->total, 0) << "the copy's call points into the copy";
    // The persistent call came along with the copy and now adds to the copied counter, while the
    // original counter and the lambda listener are untouched.
    EXPECT_EQ(copy.findPath("Score")->getComponent<Counter>()->total, 1);
}

// --- sliders ---

TEST_F(Widgets, EventTriggerCallsOnPressAndOnReleaseEvenWhenLiftedElsewhere) {
    GameObject& fire = box("Fire", *root, {100, 100}, {200, 80});
    auto* trigger = fire.addComponent<EventTrigger>();
    setField(*trigger, "pointerDownTargets", ValueList{Value(world.findPath("Target"))});
    setField(*trigger, "pointerDownOperations", ValueList{Value("Add")});
    // Press adds 1 and release adds 10, so the total tells which of them ran: 1 after the press
    // alone, 11 after both.
    setField(*trigger, "pointerDownArguments", ValueList{Value("1")});
    setField(*trigger, "pointerUpTargets", ValueList{Value(world.findPath("Target"))});
    setField(*trigger, "pointerUpOperations", ValueList{Value("Add")});
    setField(*trigger, "pointerUpArguments", ValueList{Value("10")});
    ui.layout();
    ui.pointerDown(3, {150, 120});
    EXPECT_EQ(counter->total, 1) << "the press alone";
    // Pointer 3 leaves the element (x 100 to 300, y 100 to 180) before it is lifted. The release
    // must still go to the element that took the press, not to whatever lies under the pointer.
    ui.pointerMove(3, {900, 600});
    ui.pointerUp(3, {900, 600});
    EXPECT_EQ(counter->total, 11) << "the release reaches the pressed element off it";
    // The same point as before is pressed with a new pointer id, so the only thing that differs is
    // that the element is now inactive.
    fire.setActive(false);
    ui.layout();
    ui.pointerDown(4, {150, 120});
    EXPECT_EQ(counter->total, 11) << "a hidden control takes no press";
}

TEST_F(Widgets, SliderValueClampsRoundsAndReportsEachChangeOnce) {
    auto* slider = box("Volume", *root, {0, 0}, {10, 10}).addComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    struct Case {
        float min, max;
        bool whole;
        float set, reads;
    };
    // Rounding goes to the nearest whole number (2.4 to 2, 2.6 to 3), and values outside the range
    // stop at its ends (5 in 0..1 reads 1, -7 in -5..5 reads -5).
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 5.0f, 1.0f}, {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 2.4f, 2.0f},   {0, 10, true, 2.6f, 3.0f}, {-5, 5, true, -7.0f, -5.0f},
    };
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Moves the slider off the expected result without telling the listener, so that the
        // following setValue is a real change. For 0..1 this gives 0.623; for 0..10 it gives
        // 5.123, which is not near the expected 2 or 3.
        slider->setValueWithoutNotify(0.5f * (c.min + c.max) + 0.123f);
        heard.clear();
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.reads) << c.set << " in " << c.min << ".." << c.max;
        EXPECT_EQ(heard, std::vector<float>{c.reads});
        // Sets the value already read back. A change is judged by the resulting value, so the
        // listener must not hear it twice.
        slider->setValue(c.reads);
        EXPECT_EQ(heard.size(), 1u) << "setting the same value again is no change";
    }
    // Out of range twice reads the same: one change only.
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->wholeNumbers = false;
    slider->setValue(0.5f);
    heard.clear();
    // 5 reads as 1, which is a change from 0.5. 7 also reads as 1, so the second call reports
    // nothing although its raw argument differs.
    slider->setValue(5.0f);
    slider->setValue(7.0f);
    EXPECT_EQ(heard, std::vector<float>{1.0f});
}

TEST_F(Widgets, SliderValueFromAFileMayComeBeforeItsRange) {
    auto* slider = box("Volume", *root, {0, 0}, {10, 10}).addComponent<Slider>();
    // The value is set before maxValue is raised to 10 and must still read 7 afterwards. Clamping
    // it for good on arrival would lose it whenever the range in force at that moment ends below
    // 7.
    setField(*slider, "value", Value(7.0f));
    setField(*slider, "maxValue", Value(10.0f));
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
}

TEST_F(Widgets, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    GameObject& volume = box("Volume", *root, {100, 100}, {200, 20});
    auto* slider = volume.addComponent<Slider>();
    GameObject& fillArea = element("Fill Area", volume, {}, false);
    fillArea.getComponent<RectTransform>()->stretchToParent();
    // Anchors from 0 to 1 with no extra size make the fill as large as its area. The slider then
    // shortens it by moving anchorMax.x, which is checked below.
    slider->fillRect = element("Fill", fillArea, {Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f)})
                           .getComponent<RectTransform>();
    GameObject& handleArea = element("Handle Area", volume, {}, false);
    handleArea.getComponent<RectTransform>()->stretchToParent();
    slider->handleRect = element("Handle", handleArea, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {20, 0}, Vec2(0.0f)})
                             .getComponent<RectTransform>();
    slider->maxValue = 4.0f;
    slider->wholeNumbers = true;
    // The level travels with the event when the call gives no argument of its own.
    slider->onValueChanged.calls.push_back({world.findPath("Target"), nullptr, "SetLevel", ""});
    int changes = 0;
    slider->onValueChanged.addListener([&](float) { ++changes; });

    // x 160 is 60 of the bar's 200 units from its left edge at 100, and 0.3 * 4 = 1.2.
    ui.pointerDown(1, {160, 110});  // 30% along: 1.2 rounds to 1
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(counter->level, 1.0f);
    // 250 is 75% along, exactly 3, and 255 is 77.5% along, 3.1, which rounds to 3 again.
    ui.pointerMove(1, {250, 110});
    ui.pointerMove(1, {255, 110});  // both 3 after rounding: one change
    ui.pointerMove(1, {900, 110});  // past the end: clamped
    ui.pointerUp(1, {900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    // The three changes are to 1, 3 and 4; the move from 250 to 255 adds none.
    EXPECT_EQ(changes, 3);
    EXPECT_FLOAT_EQ(counter->level, 4.0f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    std::string error;
    // At the value 4 the handle stands at the right end, x 300. Going back 100 of the 200 units
    // leaves it half way: 0.5 * 4 = 2.
    ASSERT_TRUE(ui.pointerAtPath("Canvas/Volume/Handle Area/Handle", PointerAction::Drag, {-100, 0}, &error))
        << error;
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // The drag moved the anchors of the fill and the handle; their screen rectangles are read
    // after a layout. At half way the fill spans x 100 to 200 and the handle is centred on 200.
    ui.layout();
    const Rect fill = screenRectOf(*world.findPath("Canvas/Volume/Fill Area/Fill"));
    EXPECT_FLOAT_EQ(fill.min.x, 100.0f);
    EXPECT_FLOAT_EQ(fill.max().x, 200.0f);
    EXPECT_FLOAT_EQ(screenRectOf(*world.findPath("Canvas/Volume/Handle Area/Handle")).center().x, 200.0f);
}

// --- toggles ---

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject& sound = box("Sound", *root, {100, 100}, {40, 40});
    auto* toggle = sound.addComponent<Toggle>();
    GameObject& check = box("Check", sound, {0, 0}, {40, 40});
    toggle->graphic = check.getComponent<Image>();
    // The check mark covers the whole toggle, so it must not take pointers itself or it would be
    // what the click hits.
    check.getComponent<Image>()->raycastTarget = false;
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    click("Canvas/Sound");
    // A new toggle starts on, so the first click turns it off. The mark follows by having its
    // image enabled or disabled, not by its object being deactivated.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check.getComponent<Image>()->enabled());
    click("Canvas/Sound");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check.getComponent<Image>()->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // The third click must change nothing: the toggle was left on and has to stay on.
    toggle->interactable = false;
    click("Canvas/Sound");
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Widgets, TogglesOfAGroupAreExclusive) {
    auto* group = root->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = box("Option" + std::to_string(i), *root, {100.0f + 50.0f * i, 100}, {40, 40}).addComponent<Toggle>();
        // The starting state is set before the toggle joins the group and without notifying, so
        // the group's rule has no part in the setup. Toggles start on, so options 1 and 2 have to
        // be switched off here.
        t->setIsOnWithoutNotify(i == 0);
        t->group = group;
        toggles.push_back(t);
    }
    int changes = 0;
    for (Toggle* t : toggles) {
        // Listeners are added once the setup is done, so changes counts only what the clicks
        // cause.
        t->onValueChanged.addListener([&](bool) { ++changes; });
    }
    click("Canvas/Option2");
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // Option 0 goes off and option 2 comes on. Option 1 was already off and must not report a
    // change.
    EXPECT_EQ(changes, 2) << "one off, one on";
    EXPECT_EQ(group->activeToggle(), toggles[2]);
    // While allowSwitchOff is not set, clicking the active toggle can't leave the group empty.
    // Once it is set below, the same click does, and activeToggle() returns null.
    click("Canvas/Option2");
    EXPECT_TRUE(toggles[2]->isOn()) << "the chosen one stays on";
    group->allowSwitchOff = true;
    click("Canvas/Option2");
    EXPECT_EQ(group->activeToggle(), nullptr);
}

// --- drop-downs ---

TEST_F(Widgets, DropdownOpensAListAndPicksAnOption) {
    GameObject& quality = box("Quality", *root, {100, 500}, {200, 40});
    auto* dropdown = quality.addComponent<Dropdown>();
    GameObject& caption = box("Caption", quality, {0, 0}, {200, 40}, false);
    dropdown->captionText = caption.addComponent<Text>();
    // The caption is as large as the drop-down and lies over it, so its text must let the click
    // through.
    caption.getComponent<Text>()->raycastTarget = false;
    // The value comes before the options here, when index 1 has nothing to point at yet. It must
    // survive until the list arrives and then select "Medium".
    setField(*dropdown, "value", Value(1));
    setField(*dropdown, "options", ValueList{Value("Low"), Value("Medium"), Value("High")});
    world.stepFrames(1);
    EXPECT_EQ(dropdown->captionText->text, "Medium");
    std::vector<int> heard;
    dropdown->onValueChanged.addListener([&](int v) { heard.push_back(v); });

    click("Canvas/Quality");
    ASSERT_TRUE(dropdown->expanded());
    ui.layout();
    // Rows hang below the drop-down, one per option, as tall as it.
    EXPECT_EQ(screenRectOf(*world.findPath("Canvas/Dropdown List/Item 2")), (Rect{{100, 380}, {200, 40}}));
    EXPECT_EQ(world.findPath("Canvas/Dropdown List/Item 2/Item Label")->getComponent<Text>()->text, "High");
    click("Canvas/Dropdown List/Item 2");
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "High");
    EXPECT_EQ(heard, std::vector<int>{2});

    click("Canvas/Quality");
    // The blocker takes this press, so the list closes without a choice and the value stays 2.
    ui.pointerDown(1, {900, 100});  // elsewhere: the blocker closes the list
    ui.pointerUp(1, {900, 100});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    // expanded() is false at once, but the list and blocker objects are only gone after the frame
    // has been stepped.
    world.stepFrames(1);
    EXPECT_EQ(world.findPath("Canvas/Dropdown List"), nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(world.findPath("Canvas/Dropdown Blocker"), nullptr);

    dropdown->setValue(9);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, std::vector<int>{2}) << "clamped to the last option: no change";
}

TEST(DropdownTearDown, WorldMayGoWhileTheListIsOpen) {
    // The world is held by pointer instead of through the fixture, so that the test itself can
    // destroy it while the list is open.
    auto world = std::make_unique<World>();
    UiSystem& ui = UiSystem::install(*world);
    GameObject& root = world->createObject("Canvas");
    root.addComponent<Canvas>();
    GameObject& quality = world->createObject("Quality", &root);
    quality.addComponent<RectTransform>();
    quality.addComponent<Image>();
    auto* dropdown = quality.addComponent<Dropdown>();
    dropdown->options = {"Low", "High"};
    ui.layout();
    dropdown->show();
    ASSERT_TRUE(dropdown->expanded());
    // There is nothing left to check afterwards: the test passes if the teardown runs through. The
    // ui, root and dropdown references must not be used past this line.
    world.reset();  // the drop-down closes its list on the way out
}

// --- images ---

TEST(ImageFill, FillShowsThePartFromItsOrigin) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 point;
        bool shown;
    };
    // Points are fractions of the image, with y growing upwards. A horizontal fill of 0.25 from
    // the left reaches x 0.25, so 0.2 is shown and 0.3 is not. A clockwise radial fill of 0.25
    // from the bottom sweeps towards the left: {0.2, 0.3} lies about 56 degrees along, inside the
    // 90 degrees filled, while {0.8, 0.3} is reached only by going anticlockwise.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {0.2f, 0.5f}, true},
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {0.3f, 0.5f}, false},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {0.9f, 0.5f}, true},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {0.2f, 0.5f}, false},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.75f}, true},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.25f}, false},
        {"radial from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, true},
        {"radial from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.8f, 0.3f}, false},
        {"radial from the bottom, anticlockwise", FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, true},
        {"radial from the top, clockwise, half", FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, true},
        {"radial from the top, clockwise, half", FillMethod::Radial360, 2, true, 0.5f, {0.2f, 0.5f}, false},
    };
    // No world or canvas is needed, since covers() is asked about a point directly. The same image
    // serves every case, so each one sets all four fill fields.
    Image image;
    image.type = ImageType::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        EXPECT_EQ(image.covers(c.point), c.shown) << c.what << " at " << c.point.x << "," << c.point.y;
    }
    image.type = ImageType::Simple;
    EXPECT_TRUE(image.covers({0.9f, 0.9f})) << "a simple image ignores the fill";
}

TEST(UiReflection, ColourFieldAndEnumsAreReflected) {
    // This test has no fixture to install the interface, so it registers the types itself before
    // looking them up.
    registerUiTypes();
    const TypeInfo* image = Registry::instance().find("Image");
    ASSERT_NE(image, nullptr);
    const FieldInfo* color = image->findField("color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->desc.kind, ValueKind::Color);
    Image i;
    // An enum field is set by the enumerator's name given as text, and the member must then hold
    // the matching enumerator.
    ASSERT_TRUE(image->findField("fillMethod")->set(i, Value("Radial360")));
    EXPECT_EQ(i.fillMethod, FillMethod::Radial360);
    // For a list field, desc.element gives the kind of its entries; here they are references to
    // objects.
    EXPECT_EQ(Registry::instance().find("Button")->findField("onClickTargets")->desc.element, ValueKind::ObjectRef);
}

}  // namespace
}  // namespace engine::test
