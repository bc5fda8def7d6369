// The social login's consent dialog as the window draws it: its buttons and what a press or the back key
// answers, and the dialog over the game under a private Xvfb.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/Social.h"
#include "frontend/ConsentOverlay.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine::test {
namespace {

constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;
// Permission names as the login receives them; the dialog shows them with spaces for underscores,
// so "user_friends" reads "- your user friends".
const std::vector<std::string> kAsked{"public_profile", "email", "user_friends"};

bool hasLabel(const ConsentPicture& p, const std::string& text) {
    for (const OverlayLabel& l : p.labels) {
        if (l.text == text) {
            return true;
        }
    }
    return false;
}

TEST(ConsentLayout, NamesWhatIsAskedAboveTwoSeparateButtons) {
    const ConsentPicture p = layoutConsent("Ridgeshot", kAsked, kW, kH);
    EXPECT_TRUE(hasLabel(p, "ALLOW"));
    EXPECT_TRUE(hasLabel(p, "CANCEL"));
    EXPECT_TRUE(hasLabel(p, "Ridgeshot would like to see:"));
    EXPECT_TRUE(hasLabel(p, "- your public profile"));
    EXPECT_TRUE(hasLabel(p, "- your user friends"));
    EXPECT_GT(p.allowButton.width(), 100.0f);
    EXPECT_GT(p.cancelButton.width(), 100.0f);
    EXPECT_FALSE(p.allowButton.contains(p.cancelButton.center()));
    EXPECT_FALSE(p.cancelButton.contains(p.allowButton.center()));
    // CANCEL ends before ALLOW begins, so the two cannot overlap at any height.
    EXPECT_LT(p.cancelButton.max().x, p.allowButton.min.x) << "CANCEL on the left, ALLOW on the right";
    EXPECT_EQ(p.quads.front().rect.size, Vec2(kW, kH)) << "the game is shaded behind the dialog";

    // A long list keeps to the card: every line stays above the buttons.
    const ConsentPicture crowded = layoutConsent("Ridgeshot", std::vector<std::string>(40, "email"), kW, kH);
    for (const OverlayLabel& l : crowded.labels) {
        if (l.text == "- your email") {
            // With y growing upwards, a greater y is higher on screen, so each line's centre must
            // lie above the top edge of the button.
            EXPECT_GT(l.centre.y, crowded.allowButton.max().y);
        }
    }
}

// Opens a login on a fresh platform and records how it ends. The answer goes in through
// ConsentOverlay, and the login's callback fills result once the queue is drained.
class ConsentAnswers : public ::testing::Test {
protected:
    void SetUp() override { platform = &world.addSystem<platform::Platform>(); }
    void ask() {
        platform->social().login(kAsked, [this](const platform::LoginResult& r) { result = r; });
        // The login stays open with the dialog up until something answers it.
        ASSERT_TRUE(ConsentOverlay::showing(world));
    }
    Vec2 button(bool allow) const {
        // Uses the same list that ask() hands to the login, so that the point matches the dialog
        // on screen.
        const ConsentPicture p = layoutConsent("Ridgeshot", kAsked, kW, kH);
        return allow ? p.allowButton.center() : p.cancelButton.center();
    }
    World world;
    platform::Platform* platform = nullptr;
    std::optional<platform::LoginResult> result;
};

TEST_F(ConsentAnswers, EachWayOfAnsweringEndsTheLoginAsItShould) {
    struct Case {
        const char* name;
        // Three ways in one value: true presses ALLOW, false presses CANCEL, and empty uses the
        // back key.
        std::optional<bool> allowButton;  // pressed ALLOW or CANCEL; none: the back key
        bool loggedIn;
    };
    const Case cases[] = {{"allow", true, true}, {"cancel", false, false}, {"back key", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one platform. Without the logout, the login allowed in the first case
        // would still stand in the next, and without the reset an old result could pass for a new
        // one.
        platform->social().logout();
        result.reset();
        ask();
        // Tests whether a button was given at all, not its value, so false still goes to press()
        // as CANCEL.
        const bool took = c.allowButton ? ConsentOverlay::press(world, button(*c.allowButton), kW, kH)
                                        : ConsentOverlay::back(world);
        EXPECT_TRUE(took);
        // The dialog goes as soon as it is answered, while the login's result waits for the drain
        // below.
        EXPECT_FALSE(ConsentOverlay::showing(world));
        platform->queue().drain();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->ok(), c.loggedIn);
        // Refusing by either way counts as a cancelled login, so ok and cancelled are opposites in
        // every case.
        EXPECT_EQ(result->cancelled, !c.loggedIn);
        EXPECT_EQ(platform->social().loggedIn(), c.loggedIn);
    }
}

TEST_F(ConsentAnswers, APressBesideTheButtonsAnswersNothingAndNoDialogTakesNothing) {
    // Presses where ALLOW would be, to show that the place alone does nothing without a login
    // waiting.
    EXPECT_FALSE(ConsentOverlay::press(world, button(true), kW, kH)) << "no login waits: the game gets the press";
    EXPECT_FALSE(ConsentOverlay::back(world));
    ask();
    // A point near the bottom left corner, outside both buttons.
    EXPECT_TRUE(ConsentOverlay::press(world, Vec2(10.0f, 10.0f), kW, kH)) << "the dialog takes the press";
    EXPECT_TRUE(ConsentOverlay::showing(world));
    // Drained first, so that an answer still waiting in the queue would be noticed.
    platform->queue().drain();
    EXPECT_FALSE(result.has_value());
}

using ConsentOnScreen = OverlayOnScreen;

TEST_F(ConsentOnScreen, TheDialogShowsOverTheShadedGameUntilAnswered) {
    showGreenGame();
    platform->social().login(kAsked, [](const platform::LoginResult&) {});
    frontend->run(1);
    const Picture dialog = grab();
    const ConsentPicture layout = layoutConsent("Ridgeshot", kAsked, kW, kH);
    const Vec2 allow = layout.allowButton.center();
    // The y is flipped because picture rows count down from the top. The patch starts 70 pixels
    // left of the button's centre and is 20 wide.
    const Picture::Rgb blue = dialog.average(static_cast<int>(allow.x) - 70, static_cast<int>(kH - allow.y) - 4, 20, 8);
    EXPECT_GT(blue.b, blue.g + 60) << "the blue ALLOW button";
    // Starts at column 409, row 360. Three channels reach 765 at most, so a sum over 650 is close
    // to white.
    const Picture::Rgb card = dialog.average(static_cast<int>(kW * 0.32f), static_cast<int>(kH * 0.5f), 8, 8);
    EXPECT_GT(card.r + card.g + card.b, 650) << "the light card in the middle";
    const Picture::Rgb shaded = dialog.at(60, 360);
    // The two bounds hold the green between black and the unshaded game, which reads above 200 at
    // the end of this test.
    EXPECT_GT(shaded.g, 60) << "the game still shows round the dialog";
    EXPECT_LT(shaded.g, 160) << "but shaded";
    std::string error;
    if (const char* keep = std::getenv("RIDGESHOT_KEEP_SCREENSHOTS")) {
        frontend->screenshot(std::filesystem::path(keep) / "consent.png", error);
    }

    // Answers the login directly, without a press; the next frame then draws the game without the
    // dialog.
    platform->social().answerLogin(platform::LoginAnswer::Cancel);
    frontend->run(1);
    EXPECT_GT(grab().at(640, 360).g, 200) << "answered: the game shows again";
}

}  // namespace
}  // namespace engine::test
