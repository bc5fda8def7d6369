/*
 * Builds the login question as quads and labels, and turns presses and Escape into an answer to
 * the login that waits. Nothing is kept between calls: showing, press, back and draw each look the
 * login up again through waiting. Press and draw both build their picture with layoutConsent from
 * the same name, permissions and screen size, so the buttons tested are the ones on screen as long
 * as callers pass both the same size.
 */
#include "frontend/ConsentOverlay.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Social.h"
#include "frontend/UiRenderer.h"

namespace engine {
namespace {

constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kCard{0.96f, 0.96f, 0.97f, 1.0f};
constexpr Color kHeader{0.22f, 0.34f, 0.62f, 1.0f};
constexpr Color kInk{0.12f, 0.13f, 0.16f, 1.0f};
constexpr Color kMuted{0.40f, 0.42f, 0.48f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGrey{0.80f, 0.81f, 0.84f, 1.0f};

Rect box(float x, float y, float w, float h) { return Rect{Vec2(x, y), Vec2(w, h)}; }

// "public_profile" reads as "public profile".
std::string readable(std::string permission) {
    for (char& c : permission) {
        c = c == '_' ? ' ' : c;
    }
    return permission;
}

// Null when the world has no platform services, which callers must check.
platform::Social* socialOf(const World& world) {
    auto* services = platform::Platform::of(world);
    return services != nullptr ? &services->social() : nullptr;
}

// The one test of whether the dialog is up. Because all of ConsentOverlay goes through it, drawing
// and event handling cannot disagree.
platform::Social* waiting(const World& world) {
    platform::Social* social = socialOf(world);
    return social != nullptr && social->loginPending() ? social : nullptr;
}

// Platform::of is not checked here, so call this after waiting gave a login: that already proves
// the world has a platform.
std::string appNameOf(const World& world) { return platform::Platform::of(world)->appInfo().productName; }

}  // namespace

// Everything scales with the screen. At 1280 x 720 the card starts at (384, 158.4), measures 512 x
// 403.2 and has a header about 72.6 high.
ConsentPicture layoutConsent(const std::string& appName, const std::vector<std::string>& permissions, float w,
                             float h) {
    ConsentPicture p;
    // The translucent shade goes in first so that it dims the game but not the card.
    p.quads.push_back({box(0, 0, w, h), kShade});
    const Rect card = box(w * 0.30f, h * 0.22f, w * 0.40f, h * 0.56f);
    p.quads.push_back({card, kCard});
    const float headerHeight = card.height() * 0.18f;
    p.quads.push_back({box(card.min.x, card.max().y - headerHeight, card.width(), headerHeight), kHeader});
    const float x = card.center().x;
    p.labels.push_back({"Social network (simulated)", static_cast<int>(h * 0.04f),
                        Vec2(x, card.max().y - headerHeight * 0.5f), kWhite});
    p.labels.push_back({appName + " would like to see:", static_cast<int>(h * 0.035f),
                        Vec2(x, card.max().y - headerHeight - h * 0.06f), kInk});
    float y = card.max().y - headerHeight - h * 0.12f;
    for (const std::string& permission : permissions) {
        // The first line sits at 0.5592 of the screen height, the steps are 0.045 and the limit is
        // 0.40, so four permissions fit at any height and a fifth, at 0.3792, is dropped.
        if (y < card.min.y + h * 0.18f) {
            break;  // the buttons keep their room; a long list shows its start
        }
        p.labels.push_back({"- your " + readable(permission), static_cast<int>(h * 0.03f), Vec2(x, y), kMuted});
        y -= h * 0.045f;
    }
    // Two buttons of 38% and three gaps of 8% fill the card's width exactly; a wider button needs
    // narrower gaps.
    const float buttonW = card.width() * 0.38f;
    const float buttonH = h * 0.08f;
    const float buttonY = card.min.y + h * 0.04f;
    p.cancelButton = box(card.min.x + card.width() * 0.08f, buttonY, buttonW, buttonH);
    p.allowButton = box(card.max().x - card.width() * 0.08f - buttonW, buttonY, buttonW, buttonH);
    p.quads.push_back({p.cancelButton, kGrey});
    p.quads.push_back({p.allowButton, kHeader});
    p.labels.push_back({"CANCEL", static_cast<int>(h * 0.035f), p.cancelButton.center(), kInk});
    p.labels.push_back({"ALLOW", static_cast<int>(h * 0.035f), p.allowButton.center(), kWhite});
    return p;
}

bool ConsentOverlay::showing(const World& world) { return waiting(world) != nullptr; }

bool ConsentOverlay::press(const World& world, Vec2 pixel, float width, float height) {
    platform::Social* social = waiting(world);
    if (social == nullptr) {
        return false;
    }
    // Rebuilt for the hit test, so width and height must be those given to draw.
    const ConsentPicture p = layoutConsent(appNameOf(world), social->askedPermissions(), width, height);
    if (p.allowButton.contains(pixel)) {
        social->answerLogin(platform::LoginAnswer::Accept);
    } else if (p.cancelButton.contains(pixel)) {
        social->answerLogin(platform::LoginAnswer::Cancel);
    }
    return true;
}

bool ConsentOverlay::back(const World& world) {
    platform::Social* social = waiting(world);
    if (social == nullptr) {
        return false;
    }
    // Escape answers just as the CANCEL button does.
    social->answerLogin(platform::LoginAnswer::Cancel);
    return true;
}

void ConsentOverlay::draw(const World& world, UiRenderer& renderer, int width, int height) {
    const platform::Social* social = waiting(world);
    if (social == nullptr) {
        return;
    }
    const ConsentPicture p = layoutConsent(appNameOf(world), social->askedPermissions(), static_cast<float>(width),
                                           static_cast<float>(height));
    renderer.drawOverlay(p.quads, p.labels, width, height);
}

}  // namespace engine
