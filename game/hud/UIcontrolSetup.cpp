// The HUD's first frame for each mode, the kill counter, the briefing and help pages, the bonus-level timer, the
// sniper help, the wave message, and the team battle's rules pop-up and respawn countdown.

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/HudAdverts.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/UIcontrol.h"
#include "game/monetisation/RatePage.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/menu/Upgradepage.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

using hudwidgets::setActive;
using hudwidgets::setText;
using hudwidgets::showText;

// Settarget runs this many seconds after start, so the counter text is redrawn once the other
// objects of the scene have had time to set themselves up.
constexpr float kSettargetDelay = 1.0f;
constexpr float kTargetPageDelay = 0.5f;
constexpr float kTeamPopupDelay = 0.5f;
constexpr float kSniperHelpTime = 7.0f;
// One leg of the pulse: the looped tween takes 0.5 s up to 1.1 and 0.5 s back, so a full beat
// lasts one second.
constexpr float kHelpButtonPulseTime = 0.5f;
constexpr float kHelpButtonPulseScale = 1.1f;
constexpr int32_t kRespawnSeconds = 5;

// A number field of the running team-battle handler, by name: the handler's match settings come with it.
float teamHandlerNumber(std::string_view field) {
    // Reads the value through reflection and answers 0 in three cases: no handler is running, the
    // handler has no such field, or the field holds neither an int32_t nor a float. Callers can't
    // tell a real 0 from a missing one.
    const Teammodehandler* handler = Teammodehandler::Obj.get();
    const engine::FieldInfo* info = handler != nullptr ? handler->type().findField(field) : nullptr;
    if (info == nullptr) {
        return 0.0f;
    }
    const engine::Value value = info->get(*handler);
    // Whole numbers are tried first, then floats, so one helper serves both the player count and
    // the match clock.
    if (const auto* i = value.as<int32_t>()) {
        return static_cast<float>(*i);
    }
    const auto* f = value.as<float>();
    return f != nullptr ? *f : 0.0f;
}

}  // namespace

// --- the first frame ---

void UIcontrol::start() {
    // The shooting flags, the health kits and the TotalRewards default come before the free-world
    // return because they apply to every mode; whatever stands below that return is skipped in
    // free world.
    IsShootClicked = false;
    AutoShoot = false;
    HealthKitUpdate();
    saved::setIntIfMissing("TotalRewards", 0);
    if (isFreeWorldMode) {
        // Free world briefs the player on its own page and runs its own counter.
        setActive(FreeWorldTargetPage_, true);
        return;
    }
    if (Sniperscope) {
        Sniperscope->setEnabled(false);
    }
    // Started by its registered name. The text is therefore drawn late, except where a step below
    // calls Settarget sooner.
    invoke("Settarget", kSettargetDelay);
    // The tutorials are looked up by published name, and a scene without one simply leaves the
    // reference as it was.
    if (const engine::Component* basic = byname::published("Tutorial.Obj")) {
        Tutorialref = &basic->gameObject();
    }
    if (const engine::Component* controls = byname::published("Controlstutorial.Obj")) {
        controlstutorialref = &controls->gameObject();
    }
    if (!Allsniperscopes.empty() && Sniperscope) {
        // Gunindexvalue is checked for being negative as well as too large, because the cast would
        // turn -1 into a huge index. With three scopes, indexes 0 to 2 pick their own picture,
        // while 3 or -1 logs a warning and uses scope 0.
        size_t scope = static_cast<size_t>(Upgradepage::Gunindexvalue);
        if (Upgradepage::Gunindexvalue < 0 || scope >= Allsniperscopes.size()) {
            engine::Log::warning("no scope for rifle {}; the first scope is shown", Upgradepage::Gunindexvalue);
            scope = 0;
        }
        Sniperscope->sprite = Allsniperscopes[scope];
    }
    if (Ambiencesource) {
        Ambiencesource->play();
    }
    setActive(Chopperalertmessageobj, false);
    // A solo game beyond level 1 opens the briefing after half a second, which also stops the
    // clock. Level 1 gets no briefing from here; it only draws its counter at once while no "Help"
    // key is saved. A team battle shows its rules pop-up instead.
    if (Menupage::IsSolomode) {
        const bool first = LevelselectionPage::CurrentLevel == 1;
        if ((isCareerMode || isChallengeMode) && !first) {
            invoke("ShowTargetPage", kTargetPageDelay);
        } else if (first && !saved::hasKey("Help")) {
            Settarget();
        }
        HideSniperHelp();
    } else {
        invoke("Showteammodetargetpopup", kTeamPopupDelay);
    }
    SetBonusTarget();
    // A bonus level counts coins against the clock instead of kills: its counter stays hidden.
    setActive(TargetSet, !isBonusTarget());
    // This has to come after the bonus steps, since they may have just shown TargetSet; the last
    // call decides, and a team battle wants its own counter set in that place.
    if (Teammodehandler::Obj && !Menupage::IsSolomode) {
        setActive(TargetSet, false);
        setActive(Teammodetargetset, true);
    }
    // The advert choice goes by the furthest level reached, not the one being played.
    hudads::runPage(AdManager::PageType::InGame, saved::getInt(StoreManager::LEVELS_UNLOCK, 1), 0);
}

// --- target, briefing and help ---

void UIcontrol::Settarget() {
    // With 3 kills and a target of 10 the text reads "3 / 10".
    setText(Targettext, std::to_string(Noofenemieskilled) + " / " + std::to_string(Leveltarget));
}

void UIcontrol::ShowTargetPage() {
    Settarget();
    // Leaving before the clock is stopped matters: without a page there would be nothing to close,
    // and the level would stay frozen at time scale 0.
    if (!Targetpage) {
        return;
    }
    // The briefing holds the level still until the player closes it.
    Targetpage->setActive(true);
    engine::Time::setScale(0.0f);
}

// Undoes ShowTargetPage. The clock is restarted whether or not the page exists, so closing can't
// leave the level halted.
void UIcontrol::CloseTargetPage() {
    engine::Time::setScale(1.0f);
    setActive(Targetpage, false);
}

void UIcontrol::ShowHelpPage() { setActive(HelpPage, true); }

// Closing the help leads on to the briefing half a second later. Without a help page nothing was
// closed, so no briefing is scheduled either.
void UIcontrol::HideHelpPage() {
    if (!HelpPage) {
        return;
    }
    HelpPage->setActive(false);
    invoke("ShowTargetPage", kTargetPageDelay);
}

// Both halves must hold: the current level is one of the two bonus levels, and that level's own
// saved flag is exactly 1. The same level number with the flag unset plays as an ordinary kill
// level.
bool UIcontrol::isBonusTarget() {
    const int32_t level = LevelselectionPage::CurrentLevel;
    return (level == kBonusLevelOf3 && saved::getInt("BonusLevel_3") == 1) ||
           (level == kBonusLevelOf7 && saved::getInt("BonusLevel_7") == 1);
}

// The coin set and the timer go together, and the kill counter is their opposite, so a call always
// leaves one layout or the other on screen and can be repeated freely.
void UIcontrol::SetBonusTarget() {
    const bool bonus = isBonusTarget();
    setActive(BonusCoinSet, bonus);
    setActive(TimerSet, bonus);
    setActive(TargetSet, !bonus);
}

// --- sniper help and the wave message ---

void UIcontrol::ShowSniperHelp() {
    setActive(SniperHelpObj, true);
    engine::GameObject* button = ChangeGunBtn.get();
    if (engine::Tweens* tweens = engine::Tweens::current(); button != nullptr && tweens != nullptr) {
        // A second call during the pulse would otherwise start from a half-grown button.
        // Cancelling the old tween and putting the scale back to 1 keeps the swing between 1 and
        // 1.1 each time.
        tweens->cancel(*button);
        button->transform().setLocalScale(engine::Vec3(1.0f));
        tweens->scaleTo(*button, engine::Vec3(kHelpButtonPulseScale, kHelpButtonPulseScale, 1.0f),
                        engine::TweenParams{}
                            .withTime(kHelpButtonPulseTime)
                            .withEase("linear")
                            .withLoop(engine::LoopType::PingPong));
    }
    // Scheduled even when there is no button or tween system, because the help object has been
    // shown in any case and must go away after seven seconds.
    invoke("HideSniperHelp", kSniperHelpTime);
}

void UIcontrol::ShowWaveCompleteMessage() {
    setActive(WaveMessageBar, true);
    setText(waveMsgText, "Next Wave...");
}

// --- team battle ---

void UIcontrol::Showteammodetargetpopup() {
    // Both texts are hidden first, so that exactly one of them is shown below, whatever an earlier
    // call left behind.
    showText(TeamTargettext, false);
    showText(TeamUnlimitedtargettext, false);
    const int32_t target = Teammodehandler::Teamtargetvalue;
    // A target of zero or less means a match without a kill limit; the capacity and time texts are
    // then left untouched.
    if (target <= 0) {
        showText(TeamUnlimitedtargettext, true);
    } else {
        showText(TeamTargettext, true);
        setText(TeamTargettext, "TEAM WITH " + std::to_string(target) + " KILLS WIN");
        // The setting is doubled for the text: 4 gives " UP TO 8 PLAYERS".
        const auto players = static_cast<int32_t>(teamHandlerNumber("Maxnoofplayers"));
        setText(Teamcapacity, " UP TO " + std::to_string(2 * players) + " PLAYERS");
        // The clock is rounded up to a whole second before the division drops the rest. So 299.3 s
        // becomes 300 and reads 5 minutes, where plain truncation would say 4; 330 s also reads 5.
        const auto seconds = static_cast<int32_t>(std::ceil(teamHandlerNumber("Gametimervalue")));
        setText(Totaltimervalue, std::to_string(seconds / 60) + " MINUTES TIME LEFT");
    }
    // The match stands still behind the pop-up in both cases, and Closeteamtargetpopup is what
    // sets the clock going again.
    engine::Time::setScale(0.0f);
    setActive(Teamtargetpopup, true);
}

void UIcontrol::Closeteamtargetpopup() {
    engine::Time::setScale(1.0f);
    setActive(Teamtargetpopup, false);
}

// Counts down in one-second steps and hands the controls back at the end. It is a coroutine, so it
// must be started through StartPlayerrespawn; a bare call isn't enough.
engine::Coroutine UIcontrol::Playerrespawn() {
    setActive(Playerrespawntimerset, true);
    for (int32_t left = kRespawnSeconds; left > 0; --left) {
        if (Playerrespawnimg) {
            // The ring follows the number: 5 gives 1.0, 4 gives 0.8, and 1 gives 0.2. It reaches 0
            // only after the loop, when the last second has passed.
            Playerrespawnimg->fillAmount = static_cast<float>(left) / static_cast<float>(kRespawnSeconds);
        }
        setText(Playerrespawntext, "RESET IN " + std::to_string(left) + " SEC");
        co_await engine::WaitForSeconds{1.0f};
    }
    if (Playerrespawnimg) {
        Playerrespawnimg->fillAmount = 0.0f;
    }
    // Checked after the wait, since the match can end during the countdown. The controls then stay
    // off.
    if (Teammodehandler::Stopchecking) {
        co_return;  // the match is over: the result pages take the screen
    }
    setActive(Playerrespawntimerset, false);
    Maincontrolstats(true);
}

void UIcontrol::StartPlayerrespawn() { startCoroutine(Playerrespawn()); }

void UIcontrol::AutoShootBtnClick() {}  // automatic fire stays off in play

void UIcontrol::RateUSClick() {
    // The click sounds even when there is no rating page to open.
    Playothersoundsource(kClickSound);
    if (!RatePage::instance) {
        engine::Log::info("RateUSClick: no rating page");
        return;
    }
    RatePage::instance->Open();
}

// --- registration ---

void UIcontrol::registerSetup(engine::TypeBuilder<UIcontrol>& type) {
    // Settarget, ShowTargetPage and Showteammodetargetpopup are also passed to invoke as strings,
    // so a renamed op must be changed there too. "Playerrespawn" is bound to StartPlayerrespawn,
    // so that a call by name starts the coroutine.
    type.field("Allsniperscopes", &UIcontrol::Allsniperscopes)
        .field("Targetpage", &UIcontrol::Targetpage)
        .field("HelpPage", &UIcontrol::HelpPage)
        .field("TargetSet", &UIcontrol::TargetSet)
        .field("TimerSet", &UIcontrol::TimerSet)
        .field("TimerTxt", &UIcontrol::TimerTxt)
        .field("BonusCoinSet", &UIcontrol::BonusCoinSet)
        .field("FreeWorldTargetPage_", &UIcontrol::FreeWorldTargetPage_)
        .field("WaveMessageBar", &UIcontrol::WaveMessageBar)
        .field("waveMsgText", &UIcontrol::waveMsgText)
        .field("T_TargetHelpTxt", &UIcontrol::T_TargetHelpTxt)
        .field("Ambiencesource", &UIcontrol::Ambiencesource)
        .field("Teammodetargetset", &UIcontrol::Teammodetargetset)
        .field("TeamAkillscounttext", &UIcontrol::TeamAkillscounttext)
        .field("TeamBkillscountext", &UIcontrol::TeamBkillscountext)
        .field("Teamtargetpopup", &UIcontrol::Teamtargetpopup)
        .field("TeamTargettext", &UIcontrol::TeamTargettext)
        .field("TeamUnlimitedtargettext", &UIcontrol::TeamUnlimitedtargettext)
        .field("Teamcapacity", &UIcontrol::Teamcapacity)
        .field("Totaltimervalue", &UIcontrol::Totaltimervalue)
        .field("Playerrespawntimerset", &UIcontrol::Playerrespawntimerset)
        .field("Playerrespawntext", &UIcontrol::Playerrespawntext)
        .field("Playerrespawnimg", &UIcontrol::Playerrespawnimg)
        .field("Tutorialref", &UIcontrol::Tutorialref)
        .field("controlstutorialref", &UIcontrol::controlstutorialref)
        .op("Settarget", &UIcontrol::Settarget)
        .op("ShowTargetPage", &UIcontrol::ShowTargetPage)
        .op("CloseTargetPage", &UIcontrol::CloseTargetPage)
        .op("ShowHelpPage", &UIcontrol::ShowHelpPage)
        .op("HideHelpPage", &UIcontrol::HideHelpPage)
        .op("SetBonusTarget", &UIcontrol::SetBonusTarget)
        .op("ShowSniperHelp", &UIcontrol::ShowSniperHelp)
        .op("ShowWaveCompleteMessage", &UIcontrol::ShowWaveCompleteMessage)
        .op("Showteammodetargetpopup", &UIcontrol::Showteammodetargetpopup)
        .op("Closeteamtargetpopup", &UIcontrol::Closeteamtargetpopup)
        .op("Playerrespawn", &UIcontrol::StartPlayerrespawn)
        .op("AutoShootBtnClick", &UIcontrol::AutoShootBtnClick)
        .op("RateUSClick", &UIcontrol::RateUSClick);
}

}  // namespace game
