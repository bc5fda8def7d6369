/*
 * Lays out the simulated ad network's adverts as lists of coloured rectangles and labels, and
 * turns presses and the back key into skip, close or click on that network. Nothing is kept
 * between calls: draw and press each build the picture anew from the network's current state, so a
 * press is tested against the same rectangles that are drawn, as long as both get the same width
 * and height. A video or interstitial takes precedence over the banner, which is drawn but takes
 * no presses. Sizes are mostly fractions of the screen, with y growing upwards.
 */
#include "frontend/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "frontend/UiRenderer.h"

namespace engine {
namespace {

constexpr Color kNight{0.04f, 0.06f, 0.12f, 1.0f};
constexpr Color kDusk{0.16f, 0.12f, 0.30f, 1.0f};
constexpr Color kRidge{0.10f, 0.16f, 0.14f, 1.0f};
constexpr Color kAmber{0.96f, 0.66f, 0.16f, 1.0f};
// Black at 55 percent opacity, so the scenery still shows through behind the titles.
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kWhite{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kMuted{0.70f, 0.74f, 0.80f, 1.0f};

// Takes the lower-left corner and a size, not two corners.
Rect box(float x, float y, float w, float h) { return Rect{Vec2(x, y), Vec2(w, h)}; }

// A made-up game's trailer: a dusk sky over stepped ridges, a tower with a lit window and a searchlight.
void addScenery(AdvertPicture& p, float w, float h) {
    // The list is built from back to front. This quad fills the screen, so it has to come first or
    // it would cover the rest.
    p.quads.push_back({box(0, 0, w, h), kNight});
    p.quads.push_back({box(0, h * 0.45f, w, h * 0.55f), kDusk});
    p.quads.push_back({box(0, h * 0.62f, w, h * 0.08f), Color(0.28f, 0.16f, 0.34f, 1.0f)});
    const float steps[] = {0.32f, 0.40f, 0.36f, 0.46f, 0.38f, 0.30f, 0.42f, 0.35f};
    // One eighth of the width for each of the eight heights above; the divisor, the loop's bound
    // and the array must change together.
    const float stepWidth = w / 8.0f;
    for (int i = 0; i < 8; ++i) {
        // The extra pixel overlaps the next step, so rounding cannot leave a gap: at a width of
        // 1280 the steps are 160 apart and 161 wide.
        p.quads.push_back({box(stepWidth * static_cast<float>(i), 0, stepWidth + 1.0f, h * steps[i]), kRidge});
    }
    p.quads.push_back({box(w * 0.70f, h * 0.30f, w * 0.05f, h * 0.30f), Color(0.08f, 0.09f, 0.10f, 1.0f)});
    p.quads.push_back({box(w * 0.705f, h * 0.53f, w * 0.02f, h * 0.03f), kAmber});
    // The beam ends at 0.44 + 0.26 = 0.70 of the width, exactly the tower's left edge.
    p.quads.push_back({box(w * 0.44f, h * 0.50f, w * 0.26f, h * 0.012f), Color(1.0f, 0.95f, 0.70f, 0.35f)});
}

// h is the height of the screen, not of the button, so the captions of all buttons have one size:
// 0.033 * 720 = 23.76, cut to 23.
void addButton(AdvertPicture& p, const Rect& r, const std::string& text, Color fill, float h) {
    p.quads.push_back({r, fill});
    p.labels.push_back({text, static_cast<int>(h * 0.033f), r.center(), kNight});
}

}  // namespace

// Sets exactly one of the two buttons, depending on rewardReached; press relies on the other
// having no width.
AdvertPicture layoutAdvert(float secondsLeft, float videoSeconds, bool rewardReached, float w, float h) {
    AdvertPicture p;
    p.rewardReached = rewardReached;
    addScenery(p, w, h);
    p.quads.push_back({box(w * 0.18f, h * 0.56f, w * 0.64f, h * 0.26f), kPanel});
    p.labels.push_back({"RIDGE PATROL: NIGHT OPS", static_cast<int>(h * 0.07f), Vec2(w * 0.5f, h * 0.73f), kAmber});
    p.labels.push_back({"Demo advert - a rewarded video of the simulated network", static_cast<int>(h * 0.03f),
                        Vec2(w * 0.5f, h * 0.63f), kMuted});
    // The share of the video already played: with 12 of 30 seconds left, 1 - 0.4 = 0.6. The clamp
    // keeps the bar inside its track, and a video without length counts as finished, which also
    // avoids dividing by zero.
    const float fraction = videoSeconds > 0.0f ? std::clamp(1.0f - secondsLeft / videoSeconds, 0.0f, 1.0f) : 1.0f;
    p.quads.push_back({box(w * 0.1f, h * 0.08f, w * 0.8f, h * 0.02f), Color(1.0f, 1.0f, 1.0f, 0.2f)});
    p.quads.push_back({box(w * 0.1f, h * 0.08f, w * 0.8f * fraction, h * 0.02f), kAmber});
    // Rounded up, so the last fraction of a second still reads 1 and not 0.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    const std::string status = rewardReached ? "Reward earned - close the advert to collect it"
                                             : "Reward in " + std::to_string(whole) + " s";
    p.labels.push_back({status, static_cast<int>(h * 0.045f), Vec2(w * 0.5f, h * 0.17f), kWhite});
    // Measured from the top right, with margins of 0.025 of the width and 0.04 of the height. At
    // 1280x720 it starts at (1043.2, 626.4) and is 204.8 by 64.8. Skip and close share this place,
    // so the button changes its meaning there once the reward is reached.
    const Rect corner = box(w - w * 0.16f - w * 0.025f, h - h * 0.09f - h * 0.04f, w * 0.16f, h * 0.09f);
    if (rewardReached) {
        p.closeButton = corner;
        addButton(p, corner, "CLOSE  X", kWhite, h);
    } else {
        p.skipButton = corner;
        addButton(p, corner, "SKIP  >>", Color(0.80f, 0.82f, 0.86f, 0.9f), h);
    }
    return p;
}

// Another made-up game's poster: a pale winter sky over white peaks, a dark tree line and a scope's circle.
void addSnowScenery(AdvertPicture& p, float w, float h) {
    p.quads.push_back({box(0, 0, w, h), Color(0.62f, 0.72f, 0.82f, 1.0f)});
    p.quads.push_back({box(0, h * 0.55f, w, h * 0.45f), Color(0.78f, 0.85f, 0.92f, 1.0f)});
    const float peaks[] = {0.42f, 0.50f, 0.38f, 0.56f, 0.46f, 0.40f, 0.52f, 0.44f, 0.36f, 0.48f};
    const float step = w / 10.0f;
    for (int i = 0; i < 10; ++i) {
        const float x = step * static_cast<float>(i);
        p.quads.push_back({box(x, 0, step + 1.0f, h * peaks[i]), Color(0.93f, 0.95f, 0.98f, 1.0f)});
        // A slightly darker band inside the top of the peak, reaching down 0.04 of the height from
        // its upper edge.
        p.quads.push_back({box(x, h * peaks[i] - h * 0.04f, step + 1.0f, h * 0.04f), Color(0.84f, 0.88f, 0.94f, 1.0f)});
    }
    p.quads.push_back({box(0, 0, w, h * 0.16f), Color(0.10f, 0.20f, 0.16f, 1.0f)});
    for (int i = 0; i < 16; ++i) {
        // The last of the 16 trees starts at 0.03 + 0.06 * 15 = 0.93 of the width and ends at
        // 0.948, still on the screen. Their heights repeat in threes: 0.05, 0.07 and 0.09.
        const float x = w * (0.03f + 0.06f * static_cast<float>(i));
        p.quads.push_back({box(x, h * 0.16f, w * 0.018f, h * (0.05f + 0.02f * static_cast<float>(i % 3))),
                           Color(0.08f, 0.17f, 0.13f, 1.0f)});
    }
    // The scope: a ring of four bars and a red dot on the far peak.
    const Vec2 c(w * 0.70f, h * 0.47f);
    // Taken from the height alone, so the shape keeps its proportions on any aspect ratio; 72
    // pixels at a height of 720.
    const float r = h * 0.10f;
    const Color dark(0.05f, 0.06f, 0.08f, 0.85f);
    p.quads.push_back({box(c.x - r, c.y - 1.5f, 2 * r, 3.0f), dark});
    p.quads.push_back({box(c.x - 1.5f, c.y - r, 3.0f, 2 * r), dark});
    p.quads.push_back({box(c.x - 4.0f, c.y - 4.0f, 8.0f, 8.0f), Color(0.85f, 0.10f, 0.08f, 1.0f)});
}

AdvertPicture layoutInterstitial(float secondsShown, bool closeShown, float w, float h) {
    AdvertPicture p;
    addSnowScenery(p, w, h);
    // A poster: the title over the ridges, a call to action, and the close button once it may be closed.
    p.quads.push_back({box(w * 0.12f, h * 0.62f, w * 0.76f, h * 0.26f), kPanel});
    p.labels.push_back({"SNOWLINE SNIPER", static_cast<int>(h * 0.09f), Vec2(w * 0.5f, h * 0.79f), kAmber});
    p.labels.push_back({"Demo advert - an interstitial of the simulated network", static_cast<int>(h * 0.03f),
                        Vec2(w * 0.5f, h * 0.67f), kWhite});
    // This rectangle is not stored in the picture as a button. A press on it counts as a click on
    // the advert, like a press anywhere else outside the close button.
    const Rect install = box(w * 0.38f, h * 0.12f, w * 0.24f, h * 0.10f);
    addButton(p, install, "PLAY FREE", kAmber, h);
    const Rect corner = box(w - w * 0.07f - w * 0.02f, h - h * 0.11f - h * 0.03f, w * 0.07f, h * 0.11f);
    // Until the close button is shown, closeButton stays unset, so a press on the countdown in
    // this corner is a click too.
    if (closeShown) {
        p.closeButton = corner;
        addButton(p, corner, "X", kWhite, h);
    } else {
        // Rounded up like the video's countdown: with 1.8 seconds to go it reads 2. The lower
        // limit of 1 below keeps it from showing zero or a negative number if the time has run out
        // while closeShown is still false.
        const int whole = static_cast<int>(std::ceil(platform::SimulatedAdNetwork::kCloseButtonSeconds - secondsShown));
        p.labels.push_back({std::to_string(std::max(whole, 1)), static_cast<int>(h * 0.04f), corner.center(), kMuted});
    }
    return p;
}

AdvertPicture layoutBanner(float w, float h) {
    AdvertPicture p;
    // 320 x 50 at the 720-line reference, scaled with the screen's height.
    const float scale = h / 720.0f;
    // The width only centres the strip; its size follows the height. At 1920x1080 the scale is
    // 1.5, giving a strip of 480 by 75 that starts at x = 720.
    const Rect strip = box(w * 0.5f - 160.0f * scale, 0.0f, 320.0f * scale, 50.0f * scale);
    p.quads.push_back({strip, kDusk});
    p.quads.push_back({box(strip.min.x, strip.min.y, strip.width() * 0.22f, strip.height()), kRidge});
    // Moved right by a tenth of the strip to sit roughly in the middle of the part that the block
    // on the left leaves free.
    p.labels.push_back({"RIDGE PATROL - play now", static_cast<int>(18.0f * scale),
                        Vec2(strip.center().x + strip.width() * 0.1f, strip.center().y), kAmber});
    return p;
}

// Null when the world has no platform services, no simulated network, or nothing but a banner
// showing. press and back then return false and leave the input to the caller.
platform::SimulatedAdNetwork* AdvertOverlay::showing(const World& world) {
    auto* services = platform::Platform::of(world);
    platform::SimulatedAdNetwork* ads = services != nullptr ? services->simulatedAds() : nullptr;
    return ads != nullptr && ads->showing() != platform::AdShowing::None ? ads : nullptr;
}

AdvertPicture AdvertOverlay::picture(const World& world, float width, float height) {
    // Does not use showing(), which gives null when only a banner is up, and the banner has to be
    // drawn as well.
    auto* services = platform::Platform::of(world);
    platform::SimulatedAdNetwork* ads = services != nullptr ? services->simulatedAds() : nullptr;
    if (ads == nullptr) {
        return {};
    }
    switch (ads->showing()) {
    case platform::AdShowing::Video:
        return layoutAdvert(ads->secondsLeft(), platform::SimulatedAdNetwork::kVideoSeconds, ads->rewardReached(),
                            width, height);
    case platform::AdShowing::Interstitial:
        return layoutInterstitial(ads->secondsShown(), ads->closeButtonShown(), width, height);
    case platform::AdShowing::None:
        break;
    }
    return ads->bannerVisible() ? layoutBanner(width, height) : AdvertPicture{};
}

bool AdvertOverlay::press(const World& world, Vec2 pixel, float width, float height) {
    auto* ads = showing(world);
    if (ads == nullptr) {
        return false;
    }
    // Laid out from the state at the time of the press: if the reward was reached since the last
    // draw, the corner already closes rather than skips.
    const AdvertPicture p = picture(world, width, height);
    // A width above zero tells a button that this picture has from one left unset, so an unset
    // rectangle is never tested for the point.
    if (p.closeButton.width() > 0.0f && p.closeButton.contains(pixel)) {
        ads->close();
    } else if (p.skipButton.width() > 0.0f && p.skipButton.contains(pixel)) {
        ads->skip();
    } else {
        ads->click();
    }
    // Any press during a video or interstitial counts as taken, wherever it lands, so that the
    // caller can keep it from what lies beneath.
    return true;
}

bool AdvertOverlay::back(const World& world) {
    auto* ads = showing(world);
    if (ads == nullptr) {
        return false;
    }
    // Back does what the corner button would do. On an interstitial whose close button is not
    // shown yet neither branch runs, but the result is still true: the key is used up and the
    // advert stays.
    if (ads->isShowingVideo() && !ads->rewardReached()) {
        ads->skip();
    } else if (ads->closeButtonShown()) {
        ads->close();
    }
    return true;
}

void AdvertOverlay::draw(const World& world, UiRenderer& renderer, int width, int height) {
    const AdvertPicture p = picture(world, static_cast<float>(width), static_cast<float>(height));
    // Every layout adds quads, so an empty list means that there is no advert and the renderer is
    // not called.
    if (p.quads.empty()) {
        return;
    }
    renderer.drawOverlay(p.quads, p.labels, width, height);
}

}  // namespace engine
