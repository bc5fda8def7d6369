// The menu loading page's own bar: 75 % a second whatever the load does, the count kept across openings.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/hud/LoadingPage.h"
#include "tests/game/hud/LoadingFixture.h"

namespace game {
namespace {

class MenuLoadingPage : public testing::LoadingFixture {
protected:
    // Builds the page by hand from an object with a bar and a text as children. It ends closed, so
    // a test has to call Open() before any frame counts.
    void SetUp() override {
        LoadingFixture::SetUp();
        engine::GameObject& object = world.createObject("LoadingPage");
        page = object.addComponent<LoadingPage>();
        page->Bar = world.createObject("Bar", &object).addComponent<engine::Image>();
        page->LoadingText = world.createObject("Text", &object).addComponent<engine::Text>();
        page->Bar->fillAmount = 0.0f;
        page->Close();
    }
    LoadingPage* page = nullptr;
};

TEST_F(MenuLoadingPage, FillsInAboutOneAndAThirdSeconds) {
    page->Open();
    world.step(0.2f);
    world.step(0.2f);  // 0.4 s at 75 a second: 30
    EXPECT_NEAR(page->Bar->fillAmount, 0.3f, 1e-4f);
    EXPECT_EQ(page->LoadingText->text, "30%");
    world.step(0.01f);  // 30.75 shows rounded up
    EXPECT_EQ(page->LoadingText->text, "31%");
    // Ten steps of 0.1 s add 75 to the 30.75 already counted, which passes 100, so the bar has to
    // stop at exactly 1 and the text at 100%.
    for (int i = 0; i < 10; ++i) {
        world.step(0.1f);
    }
    EXPECT_EQ(page->Bar->fillAmount, 1.0f);
    EXPECT_EQ(page->LoadingText->text, "100%");
    // Compared with itself rather than with 100, as the last step may carry the count past the
    // full mark.
    const float full = page->timervalue;
    world.step(0.2f);
    EXPECT_EQ(page->timervalue, full) << "a full bar stops counting";
}

TEST_F(MenuLoadingPage, ReopeningKeepsTheCount) {
    page->Open();
    world.step(0.2f);
    page->Close();
    EXPECT_FALSE(page->gameObject().activeSelf());
    world.step(0.2f);
    page->Open();
    // One open step of 0.2 s at 75 a second gives 15. Counting the closed step too would give 30,
    // and a reset on opening would give 0.
    EXPECT_NEAR(page->timervalue, 15.0f, 1e-3f) << "closed frames do not count, and the count is not reset";
}

TEST_F(MenuLoadingPage, WithoutABarNothingCounts) {
    // Taken away before the page opens, so the missing bar has to stop the count as well as the
    // drawing: the text stays empty too.
    page->Bar = nullptr;
    page->Open();
    world.step(0.5f);
    EXPECT_EQ(page->timervalue, 0.0f);
    EXPECT_EQ(page->LoadingText->text, "");
}

}  // namespace
}  // namespace game
