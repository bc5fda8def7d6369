/*
 * Drives the loading screen: it loads the scene named in the static Levelname in the background,
 * shows the progress and falls back to the menu when the load fails. Levelname has to be set
 * before the screen is enabled or StarLoading() is called. Both start the coroutine, which begins
 * the load and waits, while update() polls `async`, draws the bar and settles the result; a
 * non-null `async` means a load is in progress. Enabling the screen also picks a random fact and
 * fills the team battle panel from three parallel lists.
 */
#include "game/hud/Loadinganim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/team/Teamodedetails.h"
#include "game/menu/Menupage.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Loadinganim> Loadinganim::Obj;
std::string Loadinganim::Levelname;

namespace {

// A random entry of a table, or empty for an empty one.
std::string pick(const std::vector<std::string>& table) {
    if (table.empty()) {
        return {};
    }
    // Relies on range() leaving out its upper bound, which keeps the index inside the table.
    return table[static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(table.size())))];
}

void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

}  // namespace

// Built-in facts; `facts` is a registered field, so a scene can supply others.
Loadinganim::Loadinganim()
    : facts{"Around one out of every five guns in the world is an AK-47",
            "The AS50 is a massively powerful Sniper that can engage targets at a very long range",
            "The SA80 is the standard issue rifle that is used for the British Army,Navy,and Air Force",
            "The FAMAS assault rifle has a very high fire rate of 1,100 round per minute",
            "The M16 is most produced 5.56 mm caliber rifle in the world",
            "AS50 is fire an impressive 5 rounds every 1.6 seconds",
            "Desert Eagle Mark XIX Pistol can easily kill a person with just one shot,"} {}

void Loadinganim::awake() {
    Obj = this;
    // The panel's lists come from the team level table unless the scene gives its own.
    if (TotalteamtargetNew.empty() && TotalteamcapacityNew.empty() && TotaltimeNew.empty()) {
        CheckDetails();
    }
}

void Loadinganim::onEnable() {
    if (FactText) {
        FactText->text = pick(facts);
    }
    if (ProgressBarSlider) {
        ProgressBarSlider->fillAmount = 0.0f;
    }
    // An empty name means that no load was asked for, and the screen just shows itself.
    if (!Levelname.empty()) {
        startCoroutine(ieRequestToLoadNextScene());
    }
    FillTeamPanel();
}

void Loadinganim::StarLoading() {
    // A hidden screen runs no frames: its load could neither show nor fall back when it fails.
    if (!gameObject().activeInHierarchy()) {
        fallBackToMenu("the loading screen is hidden, so it cannot load \"" + Levelname + "\"");
        return;
    }
    startCoroutine(ieRequestToLoadNextScene());
}

engine::Coroutine Loadinganim::ieRequestToLoadNextScene() {
    if (Levelname.empty()) {
        co_return;
    }
    // Enabling the screen and then calling StarLoading() asks twice; the second request ends here
    // and the first load goes on.
    if (async) {
        engine::Log::warning("loading screen: already loading, \"{}\" waits for the load in progress", Levelname);
        co_return;
    }
    // Without a scene manager this leaves `async` null, and the wait below ends at once.
    beginLoad();
    // The wait holds no handle of its own: update() settles the load, and the sequence ends with it.
    co_await engine::WaitUntil{[this] { return !async || async->isDone(); }};
}

void Loadinganim::beginLoad() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes == nullptr) {
        engine::Log::error("loading screen: no scene manager to load \"{}\"", Levelname);
        return;
    }
    engine::Log::info("loading screen: loading \"{}\"", Levelname);
    async = scenes->loadSceneAsync(Levelname);
}

void Loadinganim::update() {
    if (!async) {
        return;
    }
    // Has to come before finishLoad(), which empties the `async` that showProgress() reads.
    showProgress();
    if (async->isDone()) {
        finishLoad();
    }
}

void Loadinganim::showProgress() {
    // The added tenth makes the bar start at 10 % and stand full from a progress of 0.9 on; the
    // clamp stops it there.
    const float fill = std::clamp(async->progress() + 0.1f, 0.0f, 1.0f);
    if (ProgressBarSlider) {
        ProgressBarSlider->fillAmount = fill;
    }
    // A hair over the product, so that 0.3 + 0.1 shows 40 %, not the 39 % its float rounding would give.
    setText(Loadingnumbertext, std::to_string(static_cast<int>(fill * 100.0f + 1e-3f)) + "%");
}

void Loadinganim::finishLoad() {
    // Taking the load out of `async` first makes the screen idle again before any fallback runs,
    // while the local pointer keeps the result alive for the checks below.
    const std::shared_ptr<engine::SceneLoad> load = std::move(async);
    async.reset();
    if (load->dropped() || load->error() == nullptr) {
        return;  // the new scene is in (or another load replaced it): this screen goes with the old scene
    }
    fallBackToMenu("loading \"" + Levelname + "\" failed: " + load->error()->message());
}

void Loadinganim::fallBackToMenu(const std::string& why) {
    // Compared before Levelname is overwritten. When the menu itself was the scene that failed,
    // the method only logs, since falling back would ask for the same scene again.
    const bool menuFailed = Levelname == kMenuScene;
    Levelname = kMenuScene;
    if (menuFailed) {
        engine::Log::error("loading screen: {}; there is no scene to fall back to", why);
        return;
    }
    engine::Log::error("loading screen: {}; back to the menu", why);
    if (engine::SceneManager* scenes = engine::SceneManager::current()) {
        scenes->loadScene(kMenuScene);
    }
}

// Entry point for callers that hold no screen. With none published, the requested scene is given
// up and the menu loaded in its place.
void Loadinganim::StarLoadingOnObj() {
    if (Obj) {
        Obj->StarLoading();
        return;
    }
    fallBackToMenu("no loading screen to load \"" + Levelname + "\"");
}

// Appends one entry per record to each list, which keeps them parallel: index k holds level k + 1
// in all three. The lists are not cleared first, so a call on filled ones adds the records a
// second time behind the old entries. When the table could not be read, nothing is added.
void Loadinganim::CheckDetails() {
    for (const Teamodedetails& record : teamlevels::records()) {
        TotalteamcapacityNew.push_back(record.Maxnumberofplayers);
        TotaltimeNew.push_back(record.Timervalue);
        TotalteamtargetNew.push_back(record.Teamtarget);
    }
}

void Loadinganim::FillTeamPanel() {
    if (!Teammodeset) {
        return;
    }
    // Off first and back on only for a team battle, so a solo game leaves the panel hidden.
    Teammodeset->setActive(false);
    if (Menupage::IsSolomode) {
        return;
    }
    Teammodeset->setActive(true);
    if (Themebgimg) {
        Themebgimg->sprite = pick(Allthembgs);
    }
    if (Factoryimg) {
        Factoryimg->sprite = pick(Allfacotybgs);
    }
    // Levels count from 1 and the lists from 0: a saved 30 is clamped to level 25 and reads index
    // 24.
    Teammodelevelnumber = std::clamp(saved::getInt(Teammodehandler::Storeteammodelevel), 1, teamlevels::kLevelCount);
    const size_t k = static_cast<size_t>(Teammodelevelnumber - 1);
    // Each list is checked by itself, because a scene may give lists of different lengths and an
    // unreadable table leaves them empty. The labels are then blanked so that no old text stays on
    // show.
    if (k >= TotalteamtargetNew.size() || k >= TotalteamcapacityNew.size() || k >= TotaltimeNew.size()) {
        engine::Log::error("loading screen: no team battle data for level {}", Teammodelevelnumber);
        setText(Teamtarget, "");
        setText(Teamcapacity, "");
        setText(Teamleveltimer, "");
        return;
    }
    const int32_t target = TotalteamtargetNew[k];
    setText(Teamtarget, target < 1 ? "TAKE DOWN ENEMIES AS MUCH AS POSSIBLE"
                                   : "TEAM WITH " + std::to_string(target) + " KILLS WIN");
    // The stored size is for one side, so 3 reads as 6 players. Doubling in 64 bits keeps a huge
    // scene value from overflowing.
    setText(Teamcapacity, " UP TO " + std::to_string(2 * static_cast<int64_t>(TotalteamcapacityNew[k])) + " PLAYERS");
    // Whole minutes, rounded down: 120 s shows 2, and so does 150 s.
    setText(Teamleveltimer, std::to_string(TotaltimeNew[k] / 60) + " MINUTES TIME LEFT");
}

void Loadinganim::registerType() {
    engine::Registry::instance()
        .define<Loadinganim>("Loadinganim")
        .field("ProgressBarSlider", &Loadinganim::ProgressBarSlider)
        .field("Loadingnumbertext", &Loadinganim::Loadingnumbertext)
        .field("FactText", &Loadinganim::FactText)
        .field("facts", &Loadinganim::facts)
        .field("Teammodeset", &Loadinganim::Teammodeset)
        .field("Teamtarget", &Loadinganim::Teamtarget)
        .field("Teamcapacity", &Loadinganim::Teamcapacity)
        .field("Teamleveltimer", &Loadinganim::Teamleveltimer)
        .field("Themebgimg", &Loadinganim::Themebgimg)
        .field("Allthembgs", &Loadinganim::Allthembgs)
        .field("Factoryimg", &Loadinganim::Factoryimg)
        .field("Allfacotybgs", &Loadinganim::Allfacotybgs)
        .field("Teammodelevelnumber", &Loadinganim::Teammodelevelnumber)
        .field("TotalteamtargetNew", &Loadinganim::TotalteamtargetNew)
        .field("TotalteamcapacityNew", &Loadinganim::TotalteamcapacityNew)
        .field("TotaltimeNew", &Loadinganim::TotaltimeNew)
        .op("StarLoading", &Loadinganim::StarLoading)
        .op("CheckDetails", &Loadinganim::CheckDetails)
        .staticOp("StarLoadingOnObj", &Loadinganim::StarLoadingOnObj)
        .staticField("Obj", &Obj)
        .staticField("Levelname", &Levelname);
}

}  // namespace game
