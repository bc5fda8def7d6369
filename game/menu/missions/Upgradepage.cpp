/*
 * Sells guns for the older cash and starts a mission with the one on show. Gunindexvalue is the
 * centre of the page: the arrows move it, shownGun brings it into the range of the price table,
 * and refreshGun redraws price, statistics, arrows and model from it. Ownership and cash live in
 * saved values, reached through the static methods, so Initializedata has to run before they hold
 * their starting values. Play copies the choice into the statics of the player and the loading
 * screen; Back picks its page from Menupage's route flags.
 */
#include "game/menu/missions/Upgradepage.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/UIManager.h"
#include "game/menu/missions/Daynightmodeselection.h"
#include "game/menu/missions/Menupage.h"
#include "game/menu/missions/Missionselectionpage.h"
#include "game/menu/missions/Modeselectionpage.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"

namespace game {

engine::Ref<Upgradepage> Upgradepage::Obj;
// Other code writes this index as well, so the page's redraw, purchase and play steps take it
// through shownGun.
int32_t Upgradepage::Gunindexvalue = 0;
std::string Upgradepage::Gunsunlocked = "Gunsunlocked";
std::string Upgradepage::Totalcash = "Totalcash";
std::string Upgradepage::Totalmissionsunlocked = "Totalmissionsunlocked";
std::string Upgradepage::Sensitivityvalue = "Sensitivityvalue";
std::string Upgradepage::Upgradesextended = "Upgradesextended";

namespace {

constexpr float kTurnTime = 1.2f;
constexpr float kDimmed = 0.5f;

// An unset label is skipped, so callers need no check of their own; setShown does the same for
// objects.
void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->setActive(shown);
    }
}

template <class T>
bool inRange(int32_t index, const std::vector<T>& table) {
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    return index >= 0 && static_cast<size_t>(index) < table.size();
}

}  // namespace

// --- the saved keys ---

void Upgradepage::Initializedata() {
    // Gun 0 starts unlocked: a "1" and 22 zeros make up the 23 characters. A save that already has
    // the key keeps its own string.
    saved::setStringIfMissing(Gunsunlocked, "1" + std::string(kFirstRunGuns - 1, '0'));
    saved::setIntIfMissing(Totalcash, 0);
    saved::setIntIfMissing(Totalmissionsunlocked, 1);
    saved::setIntIfMissing(Sensitivityvalue, 0);
    // The marker key lets the extension run once per save. A new save grows from 23 to 33
    // characters within this same call, while an older one keeps its unlocks and gains ten locked
    // guns at the end.
    if (!saved::hasKey(Upgradesextended)) {
        saved::setString(Upgradesextended, "true");
        saved::setString(Gunsunlocked, saved::getString(Gunsunlocked) + std::string(kExtensionGuns, '0'));
    }
}

void Upgradepage::Addcash(int32_t value) { saved::setInt(Totalcash, saved::getInt(Totalcash) + value); }
// Takes the amount without looking at the balance; Purchasegunnow compares the cash with the price
// beforehand.
void Upgradepage::Deductcash(int32_t value) { saved::setInt(Totalcash, saved::getInt(Totalcash) - value); }
int32_t Upgradepage::CheckCash() { return saved::getInt(Totalcash); }

bool Upgradepage::IsGununlocked(int32_t index) {
    const std::string guns = saved::getString(Gunsunlocked);
    return index >= 0 && static_cast<size_t>(index) < guns.size() && guns[static_cast<size_t>(index)] == '1';
}

void Upgradepage::Unlockbikenow(int32_t index) {
    if (index < 0) {
        engine::Log::warning("Unlockbikenow: no gun {}", index);
        return;
    }
    std::string guns = saved::getString(Gunsunlocked);
    const auto at = static_cast<size_t>(index);
    // The gap is filled with locked guns: with 23 characters saved, unlocking gun 25 makes the
    // string 26 long and leaves guns 23 and 24 at "0".
    if (guns.size() <= at) {
        guns.resize(at + 1, '0');
    }
    guns[at] = '1';
    saved::setString(Gunsunlocked, guns);
}

// --- the page ---

void Upgradepage::awake() {
    Obj = this;
    gameObject().setActive(false);
}

// Puts out the gun display and gives the menu its background back when the page goes off, be it
// through the delayed Disablenow or at once from Playbuttonclicked.
void Upgradepage::onDisable() {
    setShown(Upgradecam, false);
    setShown(Allweapons, false);  // its light is the display's, not the menu's
    if (Menupage::Obj && Menupage::Obj->Bgimage) {
        Menupage::Obj->Bgimage->gameObject().setActive(true);
    }
}

// Callers must rule out an empty price table first, since the 0 returned for it would be no valid
// index either.
int32_t Upgradepage::shownGun() const {
    // The gun on show stays within the priced guns, whatever another page or a saved value left in the index.
    if (!inRange(Gunindexvalue, Bikescosts)) {
        engine::Log::warning("older gun page: no gun {}; the first gun is shown", Gunindexvalue);
        // The index is static, so a const method may correct it in place, and other readers then
        // see the corrected value too.
        Gunindexvalue = 0;
    }
    return Gunindexvalue;
}

void Upgradepage::Upgradeup() {
    setShown(Allweapons, true);
    showPage();
    setShown(Upgradecam, true);
    refreshGun();
    refreshCash();
    if (Menupage* root = Menupage::Obj.get()) {
        if (root->Bgimage) {
            // The tint is stored although the image goes off on the next line; it shows once
            // onDisable switches the background on again.
            root->Bgimage->color = root->Upgradebg;
            root->Bgimage->gameObject().setActive(false);
        }
        root->BganimStatus(false, Colorvalue);
    }
    Menupage::Selectionmusic(true);
}

void Upgradepage::UpgradeDown() { hidePage(); }

// Redraws whatever depends on the gun from the index and the saved string, so callers change those
// first and then call this.
void Upgradepage::refreshGun() {
    if (Bikescosts.empty()) {
        engine::Log::error("older gun page: no gun prices");
        return;
    }
    const int32_t g = shownGun();
    // Both buttons go off before one comes back, which keeps Buy and Play from showing together.
    setShown(Buytbutton, false);
    setShown(Playbutton, false);
    if (IsGununlocked(g)) {
        setShown(Playbutton, true);
    } else {
        setShown(Buytbutton, true);
        setText(_Pricetext, std::to_string(Bikescosts[static_cast<size_t>(g)]));
    }
    // The statistics table is filled separately from the prices and may be shorter, so it gets its
    // own range check.
    if (inRange(g, UpgradeWeapons)) {
        showStatistics(UpgradeWeapons[static_cast<size_t>(g)]);
    }
    dimArrows(g);
    // Leaves at most one model on show; an index past the end of Allguns hides them all.
    for (size_t i = 0; i < Allguns.size(); ++i) {
        setShown(Allguns[i], static_cast<int32_t>(i) == g);
    }
}

void Upgradepage::showStatistics(const Weapons& gun) {
    setText(Assigndamage, std::to_string(gun.Damage));
    setText(Assignpower, std::to_string(gun.Powervalue));
    setText(Assignbullets, std::to_string(gun.Bullets));
}

void Upgradepage::dimArrows(int32_t gun) {
    if (!Previousbutton || !Nextbutton) {
        return;
    }
    // Both arrows take the left one's colour at full alpha, which wipes the dimming left from the
    // previous gun before the two ends are tested.
    engine::Color color = Previousbutton->color;
    color.a = 1.0f;
    Previousbutton->color = color;
    Nextbutton->color = color;
    if (gun == 0) {
        Previousbutton->color.a = kDimmed;
    }
    // With 20 prices, gun 19 dims the right arrow. With a single price, gun 0 is first and last at
    // once and both arrows are dimmed.
    if (gun >= static_cast<int32_t>(Bikescosts.size()) - 1) {
        Nextbutton->color.a = kDimmed;
    }
}

void Upgradepage::refreshCash() { setText(Availablecahtext, std::to_string(CheckCash())); }

void Upgradepage::Nextbuttonclicked() {
    // Stops at the last priced gun without wrapping round; the redraw, the sound and the turn
    // still run there.
    if (Gunindexvalue < static_cast<int32_t>(Bikescosts.size()) - 1) {
        ++Gunindexvalue;
    }
    refreshGun();
    Menupage::Playbuttonsound();
    // The turn comes after refreshGun, which has corrected the index and switched on the model
    // that is to turn.
    turnGun();
}

void Upgradepage::Prevbuttonclicked() {
    if (Gunindexvalue > 0) {
        --Gunindexvalue;
    }
    refreshGun();
    Menupage::Playbuttonsound();
    turnGun();
}

void Upgradepage::turnGun() {
    if (Gunanim) {
        Gunanim->setTrigger("Rotateonce");
        return;
    }
    // Without an animator the rifle on show turns once round, the turn the trigger's name promises.
    engine::Tweens* tweens = engine::Tweens::current();
    // Allguns has its own length and may hold empty slots, so an index that suits the price table
    // is tested again here.
    if (!inRange(Gunindexvalue, Allguns) || !Allguns[static_cast<size_t>(Gunindexvalue)] || tweens == nullptr) {
        return;
    }
    const engine::Ref<engine::GameObject> gun = Allguns[static_cast<size_t>(Gunindexvalue)];
    // A second click on the same gun, as at either end of the row, would otherwise leave two turns
    // driving one rotation.
    tweens->cancel(*gun);
    // The callback keeps its own Ref and tests it at each step, as the turn lasts 1.2 s and the
    // model may be gone by then. The easeOutBack curve runs a little past 360 degrees and settles
    // back on it, the same heading as 0.
    tweens->valueTo(gun.get(), 0.0f, 360.0f,
                    [gun](float degrees) {
                        if (gun) {
                            gun->transform().setLocalEulerAngles({0.0f, degrees, 0.0f});
                        }
                    },
                    engine::TweenParams{}.withTime(kTurnTime).withEase("easeOutBack"));
}

void Upgradepage::Purchasegunnow() {
    if (Bikescosts.empty()) {
        return;
    }
    const int32_t g = shownGun();
    const int32_t price = Bikescosts[static_cast<size_t>(g)];
    // Testing ownership as well means a second click on a bought gun costs nothing. At a price of
    // 500, a balance of 500 buys the gun and leaves 0, while 499 changes nothing.
    if (!IsGununlocked(g) && CheckCash() >= price) {
        Unlockbikenow(g);
        Deductcash(price);
    }
    // Redrawn after a refused purchase as well; the page then simply shows the same price and
    // balance again.
    refreshGun();
    refreshCash();
    if (UpgradeweaponPopuponj && UpgradeweaponPopuponj->activeSelf()) {
        CloseUpgradeWeaponPopup();
    }
    Menupage::Playbuttonsound();
}

void Upgradepage::CloseUpgradeWeaponPopup() {
    setShown(UpgradeweaponPopuponj, false);
    setShown(Upgradecamera, false);
}

// The mission plays with the rifle on show: guns 0-9 are the assault rifles, 10-19 the sniper rifles.
void Upgradepage::setRifleInHand(int32_t gun) const {
    // Gun 9 gives the assault type with index 9, and gun 13 the sniper type with index 3, so the
    // player's index counts from 0 within its type.
    const bool sniper = gun >= kRiflesPerType;
    playercontroller::SelectedGunType = sniper ? playercontroller::kSniper : playercontroller::kAssault;
    playercontroller::Gunindexvalue = (gun % kRiflesPerType);
}

void Upgradepage::Playbuttonclicked() {
    Menupage::Playbuttonsound();
    // With no prices there is nothing for shownGun to check against, so gun 0 is taken, the one
    // Initializedata unlocks on a first run.
    const int32_t g = Bikescosts.empty() ? 0 : shownGun();
    // The lock is read again from the save, so starting a mission does not depend on which button
    // happens to be visible.
    if (!IsGununlocked(g)) {
        engine::Log::warning("older gun page: gun {} is locked", g);
        return;
    }
    setShown(Upgradecam, false);
    // Goes off at once, without the fade and the one-second wait of hidePage, because the loading
    // screen takes its place.
    gameObject().setActive(false);
    if (Loadingtext && !Randomloadingtexts.empty()) {
        // The upper bound of range is excluded, so a list of 5 texts gives 0 to 4; the empty list
        // is ruled out above.
        Loadingtext->text = Randomloadingtexts[static_cast<size_t>(
            engine::Random::range(0, static_cast<int32_t>(Randomloadingtexts.size())))];
    }
    // The statics from here on describe the mission to be played and have to be set before
    // Loadingset is activated at the end.
    setRifleInHand(g);
    // The mission map holds one group per mission, picked as a career level is; it is no career progress.
    UIManager::setCareerSolo();
    LevelselectionPage::CurrentLevel = UIcontrol::Levelselected;
    Menupage::Missionmode = true;
    Loadinganim::Levelname = kMissionScene;
    if (!Loadingset) {
        engine::Log::error("older gun page: no loading screen to start \"{}\"", Loadinganim::Levelname);
        return;
    }
    Loadingset->setActive(true);
}

void Upgradepage::Backbuttonclicked() {
    Menupage::Playbuttonsound();
    // The first route that matches: a page reached two ways opens once, on the way the player came.
    if (Menupage::IsFromChallengespage) {
        goTo(Missionpage.get(), "Missionselectionup");
    } else if (Menupage::IsFromDayNightmodepage) {
        goTo(Daynightpage.get(), "Daynightpopup");
    } else if (Menupage::IsMultiplayer) {
        goTo(Modepage.get(), "Modeselectionup");
    } else {
        goTo(Rootpage.get(), "Menupageup");
    }
}

// Leads to the menu page whatever the route flags say, unlike Backbuttonclicked.
void Upgradepage::ShowMenunow() {
    Menupage::Playbuttonsound();
    goTo(Rootpage.get(), "Menupageup");
}

// Other pages open this one by passing "Upgradeup" to goTo as text, so an op name here has to
// change together with the strings that use it.
void Upgradepage::registerType() {
    engine::Registry::instance()
        .define<Upgradepage>("Upgradepage")
        .base<Olderpage>()
        .field("Upgradecam", &Upgradepage::Upgradecam)
        .field("Buytbutton", &Upgradepage::Buytbutton)
        .field("Playbutton", &Upgradepage::Playbutton)
        .field("Bikescosts", &Upgradepage::Bikescosts)
        .field("_Pricetext", &Upgradepage::_Pricetext)
        .field("Availablecahtext", &Upgradepage::Availablecahtext)
        .field("UpgradeWeapons", &Upgradepage::UpgradeWeapons)
        .field("Assignpower", &Upgradepage::Assignpower)
        .field("Assigndamage", &Upgradepage::Assigndamage)
        .field("Assignbullets", &Upgradepage::Assignbullets)
        .field("Nextbutton", &Upgradepage::Nextbutton)
        .field("Previousbutton", &Upgradepage::Previousbutton)
        .field("Allguns", &Upgradepage::Allguns)
        .field("Allweapons", &Upgradepage::Allweapons)
        .field("Gunanim", &Upgradepage::Gunanim)
        .field("Colorvalue", &Upgradepage::Colorvalue)
        .field("Loadingtext", &Upgradepage::Loadingtext)
        .field("Randomloadingtexts", &Upgradepage::Randomloadingtexts)
        .field("UpgradeweaponPopuponj", &Upgradepage::UpgradeweaponPopuponj)
        .field("Upgradecamera", &Upgradepage::Upgradecamera)
        .field("Loadingset", &Upgradepage::Loadingset)
        .field("Missionpage", &Upgradepage::Missionpage)
        .field("Daynightpage", &Upgradepage::Daynightpage)
        .field("Modepage", &Upgradepage::Modepage)
        .field("Rootpage", &Upgradepage::Rootpage)
        .op("Upgradeup", &Upgradepage::Upgradeup)
        .op("UpgradeDown", &Upgradepage::UpgradeDown)
        .op("Nextbuttonclicked", &Upgradepage::Nextbuttonclicked)
        .op("Prevbuttonclicked", &Upgradepage::Prevbuttonclicked)
        .op("Purchasegunnow", &Upgradepage::Purchasegunnow)
        .op("Playbuttonclicked", &Upgradepage::Playbuttonclicked)
        .op("Backbuttonclicked", &Upgradepage::Backbuttonclicked)
        .op("ShowMenunow", &Upgradepage::ShowMenunow)
        .op("CloseUpgradeWeaponPopup", &Upgradepage::CloseUpgradeWeaponPopup)
        .staticOp("Addcash", &Upgradepage::Addcash)
        .staticOp("Deductcash", &Upgradepage::Deductcash)
        .staticOp("CheckCash", &Upgradepage::CheckCash)
        .staticOp("Unlockbikenow", &Upgradepage::Unlockbikenow)
        .staticOp("Initializedata", &Upgradepage::Initializedata)
        .staticField("Obj", &Obj)
        .staticField("Gunindexvalue", &Gunindexvalue)
        .staticField("Gunsunlocked", &Gunsunlocked)
        .staticField("Totalcash", &Totalcash)
        .staticField("Totalmissionsunlocked", &Totalmissionsunlocked)
        .staticField("Sensitivityvalue", &Sensitivityvalue)
        .staticField("Upgradesextended", &Upgradepage::Upgradesextended);
}

}  // namespace game

bool engine::ValueTraits<game::Weapons>::from(const Value& v, game::Weapons& out) {
    const auto* triple = v.as<Vec3>();
    if (triple == nullptr) {
        return false;
    }
    out.Powervalue = static_cast<int32_t>(std::lround(triple->x));
    out.Damage = static_cast<int32_t>(std::lround(triple->y));
    out.Bullets = static_cast<int32_t>(std::lround(triple->z));
    return true;
}
