/*
 * Lets the player browse, buy and take a rifle into a level. SelectedGunType picks the assault or
 * sniper side of each list, and Index picks the rifle within it; Open sets Index, the browse
 * methods move it, and AssignLocks redraws price, buttons, name and bars from the saved lock.
 * Coins or a rewarded video both end in UnlockGun. Playing an unlocked rifle stores its index for
 * the level, shows the loading page, and after a short wait Delay names the scene and starts
 * loading. Open must run before browsing, since it records the display's home position.
 */
#include "game/menu/UpgradePage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/hud/Loadinganim.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/MenuRequests.h"
#include "game/menu/missions/Menupage.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/ToastHandler.h"
#include "game/player/playercontroller.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

namespace {

// These are the values SelectedGunType takes on the two tabs. The code tests only for kSniper, so
// any other number is handled as assault.
constexpr int32_t kAssault = 1;
constexpr int32_t kSniper = 2;
// The local z the model jumps to when Shoot kicks it, before it eases back.
constexpr float kRecoilZ = -0.27f;
constexpr float kRecoilTime = 0.5f;
constexpr float kTurnTime = 1.6f;
constexpr float kLevelStartDelay = 0.1f;
// The last level that can use the forest scene; later ones are all snow.
constexpr int32_t kLastForestLevel = 19;

bool isSniper() { return playercontroller::SelectedGunType == kSniper; }

// Keeps an index inside the per-type arrays: -1 becomes 0, and a number past the end becomes the
// last rifle.
int32_t clampIndex(int32_t index) { return std::clamp(index, 0, StoreManager::kGunsPerType - 1); }

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(shown);
    }
}

void hideAll(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) {
        setShown(object, false);
    }
}

// The highest rifle of the type whose key reads "Unlock"; 0 when none does.
int32_t lastUnlocked(int32_t type) {
    // The loop stops before 0, because 0 is the answer both when only the first rifle is open and
    // when none is. Searching from the top means gaps don't matter: with rifles 0, 2 and 5 open
    // the result is 5.
    for (int32_t i = StoreManager::kGunsPerType - 1; i > 0; --i) {
        if (UpgradePage::IsGunUnlocked(type, i)) {
            return i;
        }
    }
    return 0;
}

}  // namespace

engine::Ref<UpgradePage> UpgradePage::instace;

std::string UpgradePage::SceneForLevel(int32_t level) {
    // Odd levels from 1 to 19 are forest and everything else is snow: 7 gives forest, while 8, 21
    // and 0 give snow.
    return level >= 1 && level <= kLastForestLevel && level % 2 == 1 ? kForestScene : kSnowScene;
}

// Returns a reference into StoreManager's own key table, not a copy. The index is clamped first,
// so a bad one yields the nearest rifle's key instead of reading outside the table.
const std::string& UpgradePage::LockKey(int32_t type, int32_t index) {
    const auto& keys = type == kSniper ? StoreManager::SniperGunUnlock : StoreManager::AssaultGunUnlock;
    return keys[static_cast<size_t>(clampIndex(index))];
}

// Uses the same type test and clamp as LockKey, so a price and a lock asked for with the same
// arguments belong to the same rifle.
int32_t UpgradePage::Price(int32_t type, int32_t index) {
    const auto& prices = type == kSniper ? StoreManager::SniperGunCost : StoreManager::AssaultGunCost;
    return prices[static_cast<size_t>(clampIndex(index))];
}

bool UpgradePage::IsGunUnlocked(int32_t type, int32_t index) {
    return saved::getString(LockKey(type, index)) == "Unlock";
}

// Both bought rifles and those unlocked by a video in the shop come through here and get two keys.
// The store's free rifle writes only the first, so the "_Original" key tells the two apart.
void UpgradePage::UnlockGun(int32_t type, int32_t index) {
    const std::string& key = LockKey(type, index);
    saved::setString(key, "Unlock");
    saved::setString(key + "_Original", "Unlock");
}

void UpgradePage::awake() { instace = this; }

// Also serves as the full redraw after a tab change, so it may run while the page is already open.
// The order matters: locks, then type and Index, then everything drawn from them.
void UpgradePage::Open() {
    saved::setIntIfMissing("OneTimeInGame", 0);
    gameObject().setActive(true);
    setShown(MenuSet, true);
    setShown(GunParent, true);
    instace = this;
    setShown(AnimImg, false);
    // The helping hand appears only when the player is about to play level 1.
    setShown(HelpHand, LevelselectionPage::CurrentLevel == 1);
    // Must come before lastUnlocked, which reads the keys this call prepares.
    StoreManager::SetDefaultLocks();
    const int32_t type = isSniper() ? kSniper : kAssault;
    // The shop opens on the highest rifle the player owns of this type, not on the one browsed
    // last.
    Index = lastUnlocked(type);
    // Next and SelectGun use this as their upper bound, so it has to be set before either can move
    // through the rifles.
    TotalGunsCount = StoreManager::kGunsPerType;
    showModelOnly();
    setShown(AssaultSelectionImg, type == kAssault);
    setShown(SniperSelectionImg, type == kSniper);
    const auto& pictures = type == kSniper ? AllSniperGunImgs : AllAssaultGunImgs;
    // The same thumbnails serve both tabs and are recoloured from the chosen type's list. The loop
    // ends at the shorter list, and thumbnails beyond it keep their colour.
    for (size_t i = 0; i < UpgradeGunImgs.size() && i < pictures.size(); ++i) {
        if (engine::Image* thumbnail = UpgradeGunImgs[i].get()) {
            thumbnail->color = pictures[i];
        }
    }
    // Clears every marker before lighting one, so a tab change cannot leave two marked.
    hideAll(UpgradeGunSelectionImgs);
    if (static_cast<size_t>(Index) < UpgradeGunSelectionImgs.size()) {
        setShown(UpgradeGunSelectionImgs[static_cast<size_t>(Index)], true);
    }
    // Remembers where the display stands, because showGun puts it back there at each browse step.
    // Without this record it would be sent to whatever the three fields held before.
    if (const engine::GameObject* parent = GunParent.get()) {
        const engine::Vec3 at = parent->transform().localPosition();
        gunparentPosi_x = at.x;
        gunparentPosi_y = at.y;
        gunparentPosi_z = at.z;
    }
    AssignLocks();
    if (AdManager* ads = AdManager::instance.get()) {
        ads->RunActions(AdManager::PageType::Upgrade, saved::getInt(StoreManager::LEVELS_UNLOCK, 1), 0);
    }
}

// GunParent and MenuSet are hidden by name as well as the page, so the rifle and its controls go
// even when they are not children of this object.
void UpgradePage::Close() {
    setShown(MenuSet, false);
    setShown(GunParent, false);
    gameObject().setActive(false);
}

void UpgradePage::AssaultWeaponsBtnClick() {
    menu::playButtonSound();
    // The type is set before Open, which reads it to choose the models, thumbnails, locks and
    // starting rifle.
    playercontroller::SelectedGunType = kAssault;
    Open();
}

void UpgradePage::SniperWeaponsBtnClick() {
    menu::playButtonSound();
    playercontroller::SelectedGunType = kSniper;
    Open();
}

void UpgradePage::Next() {
    menu::playButtonSound();
    // Browsing stops at the last rifle and does not wrap round. The redraw below still runs at the
    // end of the list.
    if (Index < TotalGunsCount - 1) {
        ++Index;
    }
    showGun();
}

void UpgradePage::Prev() {
    menu::playButtonSound();
    if (Index > 0) {
        --Index;
    }
    engine::Log::info("Prev Btn Click Index={}", Index);
    showGun();
}

void UpgradePage::SelectGun(int32_t GunIndex) {
    // Rejected before the click sound and before Index changes, so a wrongly wired button has no
    // effect beyond the warning. Until Open has set TotalGunsCount, the limit is whatever that
    // field holds.
    if (GunIndex < 0 || GunIndex >= TotalGunsCount) {
        engine::Log::warning("SelectGun: no rifle {}", GunIndex);
        return;
    }
    menu::playButtonSound();
    Index = GunIndex;
    showGun();
    hideAll(UpgradeGunSelectionImgs);
    if (static_cast<size_t>(Index) < UpgradeGunSelectionImgs.size()) {
        setShown(UpgradeGunSelectionImgs[static_cast<size_t>(Index)], true);
    }
}

// The steps every browse shares: the display back in place, only the chosen model shown, the shop redrawn.
void UpgradePage::showGun() {
    // Index is also a registered field that can be set by name, so it is brought into range before
    // it is used.
    Index = clampIndex(Index);
    if (engine::GameObject* parent = GunParent.get()) {
        parent->transform().setLocalPosition({gunparentPosi_x, gunparentPosi_y, gunparentPosi_z});
    }
    showModelOnly();
    // Follows the rifle being looked at, even a locked one. IsUnlocked writes it again before a
    // level starts, so what the level gets does not depend on this line.
    playercontroller::Gunindexvalue = Index;
    AssignLocks();
}

// Both types are hidden, not just the current one, because after a tab change the other type's
// model may still be showing.
void UpgradePage::showModelOnly() {
    hideAll(AllAssaultUpgrades);
    hideAll(AllSniperUpgrades);
    const auto& models = isSniper() ? AllSniperUpgrades : AllAssaultUpgrades;
    if (static_cast<size_t>(Index) < models.size()) {
        setShown(models[static_cast<size_t>(Index)], true);
    }
}

// Makes the same choice as showModelOnly, so it returns the model on show, or null when the list
// is too short or the slot is empty.
engine::GameObject* UpgradePage::shownModel() const {
    const auto& models = isSniper() ? AllSniperUpgrades : AllAssaultUpgrades;
    return static_cast<size_t>(Index) < models.size() ? models[static_cast<size_t>(Index)].get() : nullptr;
}

// The one place that turns the saved lock into what the player sees. It only reads the saved data,
// so it can be called again at any time; StorePage does so after giving a rifle away.
void UpgradePage::AssignLocks() {
    const int32_t type = isSniper() ? kSniper : kAssault;
    Index = clampIndex(Index);
    const std::string lock = saved::getString(LockKey(type, Index));
    if (type == kAssault) {
        engine::Log::info("AssignLocks index={}::Islocked={}", Index, lock);
    }
    const bool unlocked = lock == "Unlock";
    // Buy and watch appear only for a locked rifle, and watch also needs a video ready. When the
    // rifle is unlocked the price text isn't updated and keeps its last value.
    setShown(BuyBtn, !unlocked);
    if (!unlocked && PriceTxt) {
        PriceTxt->text = " " + std::to_string(Price(type, Index));
    }
    setShown(WatchVideoBtn, !unlocked && videoAvailable());
    if (Text_GunName) {
        // With 20 names or more the sniper names start at 10, so sniper rifle 3 shows name 13. A
        // shorter list is shared by both types and rifle 3 shows name 3. An index past the end
        // gives an empty label.
        const size_t name = static_cast<size_t>(Index) + (type == kSniper && str_GunNames.size() >= 20 ? 10 : 0);
        Text_GunName->text = name < str_GunNames.size() ? str_GunNames[name] : "";
    }
    fillBar(im_DamageBar.get(), type == kSniper ? fSniperDamageVal : fAssaultDamageVal);
    fillBar(im_ReloadBar.get(), type == kSniper ? fSniperReloadVal : fAssaultReloadVal);
    fillBar(im_MagazineBar.get(), type == kSniper ? fSniperMagazineVal : fAssaultMagazineVal);
}

void UpgradePage::fillBar(engine::Image* bar, const std::vector<float>& values) const {
    if (bar != nullptr) {
        const size_t i = static_cast<size_t>(Index);
        // A rifle without a value gets an empty bar, and values are limited to 0..1: 1.4 fills the
        // bar completely.
        bar->fillAmount = i < values.size() ? std::clamp(values[i], 0.0f, 1.0f) : 0.0f;
    }
}

// WATCH is offered only where a video can be shown now.
bool UpgradePage::videoAvailable() const {
    // Checked before the platform is asked, since without an AdManager the button is not offered
    // at all.
    if (!AdManager::instance) {
        return false;
    }
    auto* platform = engine::platform::Platform::of(world());
    return platform != nullptr && platform->ads().isRewardedVideoReady();
}

// The play button's path, whatever its name suggests: it reports the action to the ads and leaves
// the decision to IsUnlocked, which starts the level or tries to buy the rifle.
void UpgradePage::ShowLevelSelection() {
    engine::Log::info("---- Sel Gun :::: {}", Index);
    menu::playButtonSound();
    if (AdManager* ads = AdManager::instance.get()) {
        ads->RunActions(AdManager::Actiontype::Upgrade_Play);
    }
    IsUnlocked();
}

// More than a query: for an unlocked rifle it starts the level, and for a locked one it tries to
// spend coins. True can therefore mean either "level starting" or "just bought", and after a
// purchase the player has to press play again.
bool UpgradePage::IsUnlocked() {
    const int32_t type = isSniper() ? kSniper : kAssault;
    if (!IsGunUnlocked(type, Index)) {
        return buyShown();
    }
    // The level gets the rifle on show, whatever was browsed before on either tab.
    playercontroller::Gunindexvalue = Index;
    // Emptied so that no scene name from an earlier level remains while the loading page is up;
    // Delay fills it in.
    Loadinganim::Levelname = "";
    menu::showLoadingPage();
    // The wait lets the loading page appear before the load begins. Delay is found by name, so the
    // string must match its registration.
    invoke("Delay", kLevelStartDelay);
    return true;
}

bool UpgradePage::buyShown() {
    const int32_t type = isSniper() ? kSniper : kAssault;
    // This call both checks and takes the coins, so nothing may be unlocked before it succeeds. On
    // failure the lock stays as it was and the player only sees a message.
    if (!StoreManager::CHECK_AND_DEDUCTCOINS(Price(type, Index))) {
        ToastHandler::Show(kNotEnoughCoins);
        return false;
    }
    UnlockGun(type, Index);
    // Redrawn after the key is written; earlier, it would still show the price and the buy button.
    AssignLocks();
    return true;
}

// On a rifle already owned the button acts as play, so a late press can't charge for it twice.
void UpgradePage::BuyGun() {
    const int32_t type = isSniper() ? kSniper : kAssault;
    if (IsGunUnlocked(type, Index)) {
        ShowLevelSelection();
        return;
    }
    buyShown();
}

void UpgradePage::WatchVideoToUnlock() {
    const int32_t type = isSniper() ? kSniper : kAssault;
    // Type and index are copied now because the player may browse before the video reports back.
    // If rifle 4 was asked for and rifle 2 is on show by then, 4 is unlocked and the page is
    // redrawn for 2.
    const int32_t index = Index;
    showRewardVideo(callbackWhileAlive(*this, [this, type, index](bool isRewarded) {
        if (!isRewarded) {
            return;
        }
        UnlockGun(type, index);
        setShown(WatchVideoBtn, false);
        AssignLocks();
    }));
}

void UpgradePage::GunAnimation() {
    if (engine::Animator* animator = Gunanim.get()) {
        animator->setTrigger("Rotateonce");
        return;
    }
    // Without an animator the display itself turns once round, the turn the trigger's name promises.
    engine::GameObject* parent = GunParent.get();
    auto* tweens = engine::Tweens::current();
    // A press during a turn is ignored, so two tweens never set the rotation at the same time.
    if (parent == nullptr || tweens == nullptr || tweens->isTweening(*parent)) {
        return;
    }
    const engine::Ref<engine::GameObject> display(parent);
    tweens->valueTo(parent, 0.0f, 360.0f,
                    [display](float degrees) {
                        if (display) {
                            // The tween writes all three angles and ends at 360 degrees, which is
                            // the same facing as 0.
                            display->transform().setLocalEulerAngles({0.0f, degrees, 0.0f});
                        }
                    },
                    engine::TweenParams{}.withTime(kTurnTime).withEase("easeOutBack"));
}

// A recoil preview: the model jumps to kRecoilZ in local z and eases back over half a second, with
// x and y unchanged. With no model on show or no tween system nothing moves.
void UpgradePage::Shoot() {
    engine::GameObject* model = shownModel();
    auto* tweens = engine::Tweens::current();
    if (model == nullptr || tweens == nullptr) {
        return;
    }
    tweens->cancel(*model);
    const engine::Vec3 rest = model->transform().localPosition();
    tweens->moveFrom(*model, {rest.x, rest.y, kRecoilZ},
                     engine::TweenParams{}.withTime(kRecoilTime).withEase("easeOutBack").local());
}

void UpgradePage::Delay() {
    engine::Log::info("upgrade page currentLevel={}", LevelselectionPage::CurrentLevel);
    // Set before StarLoading, since the loading screen is started without being passed a scene
    // name.
    Loadinganim::Levelname = SceneForLevel(LevelselectionPage::CurrentLevel);
    Menupage::LeaveOlderRoute();  // back from this level the current menu opens, not the older mission list
    if (Loadinganim* loading = Loadinganim::Obj.get()) {
        loading->StarLoading();
    } else {
        // Without a loading screen no load starts here, and the log names the scene that was
        // wanted.
        engine::Log::error("upgrade page: no loading screen to start \"{}\"", Loadinganim::Levelname);
    }
}

void UpgradePage::BackBtnClick() { menu::showLevelSelectionPage(); }
void UpgradePage::StoreBtnClick() { menu::showStorePage(); }
void UpgradePage::SettingsBtnClick() { menu::showSettingPage(); }

// The strings here are a contract: UIManager opens and closes this page through "Open" and
// "Close", and IsUnlocked invokes "Delay" by name. Renaming one means changing its users as well.
void UpgradePage::registerType() {
    engine::Registry::instance()
        .define<UpgradePage>("UpgradePage")
        .field("GunParent", &UpgradePage::GunParent)
        .field("gunparentPosi_x", &UpgradePage::gunparentPosi_x)
        .field("gunparentPosi_y", &UpgradePage::gunparentPosi_y)
        .field("gunparentPosi_z", &UpgradePage::gunparentPosi_z)
        .field("AllAssaultUpgrades", &UpgradePage::AllAssaultUpgrades)
        .field("AllSniperUpgrades", &UpgradePage::AllSniperUpgrades)
        .field("Index", &UpgradePage::Index)
        .field("TotalGunsCount", &UpgradePage::TotalGunsCount)
        .field("Gunanim", &UpgradePage::Gunanim)
        .field("Text_GunName", &UpgradePage::Text_GunName)
        .field("str_GunNames", &UpgradePage::str_GunNames)
        .field("im_DamageBar", &UpgradePage::im_DamageBar)
        .field("im_ReloadBar", &UpgradePage::im_ReloadBar)
        .field("im_MagazineBar", &UpgradePage::im_MagazineBar)
        .field("fAssaultDamageVal", &UpgradePage::fAssaultDamageVal)
        .field("fAssaultReloadVal", &UpgradePage::fAssaultReloadVal)
        .field("fAssaultMagazineVal", &UpgradePage::fAssaultMagazineVal)
        .field("fSniperDamageVal", &UpgradePage::fSniperDamageVal)
        .field("fSniperReloadVal", &UpgradePage::fSniperReloadVal)
        .field("fSniperMagazineVal", &UpgradePage::fSniperMagazineVal)
        .field("BuyBtn", &UpgradePage::BuyBtn)
        .field("PriceTxt", &UpgradePage::PriceTxt)
        .field("WatchVideoBtn", &UpgradePage::WatchVideoBtn)
        .field("UpgradeGunImgs", &UpgradePage::UpgradeGunImgs)
        .field("AllAssaultGunImgs", &UpgradePage::AllAssaultGunImgs)
        .field("AllSniperGunImgs", &UpgradePage::AllSniperGunImgs)
        .field("UpgradeGunSelectionImgs", &UpgradePage::UpgradeGunSelectionImgs)
        .field("AssaultSelectionImg", &UpgradePage::AssaultSelectionImg)
        .field("SniperSelectionImg", &UpgradePage::SniperSelectionImg)
        .field("MenuSet", &UpgradePage::MenuSet)
        .field("AnimImg", &UpgradePage::AnimImg)
        .field("HelpHand", &UpgradePage::HelpHand)
        .op("Open", &UpgradePage::Open)
        .op("Close", &UpgradePage::Close)
        .op("AssaultWeaponsBtnClick", &UpgradePage::AssaultWeaponsBtnClick)
        .op("SniperWeaponsBtnClick", &UpgradePage::SniperWeaponsBtnClick)
        .op("Next", &UpgradePage::Next)
        .op("Prev", &UpgradePage::Prev)
        .op("SelectGun", &UpgradePage::SelectGun)
        .op("ShowLevelSelection", &UpgradePage::ShowLevelSelection)
        .op("BuyGun", &UpgradePage::BuyGun)
        .op("WatchVideoToUnlock", &UpgradePage::WatchVideoToUnlock)
        .op("GunAnimation", &UpgradePage::GunAnimation)
        .op("Shoot", &UpgradePage::Shoot)
        .op("AssignLocks", &UpgradePage::AssignLocks)
        .op("Delay", &UpgradePage::Delay)
        .op("BackBtnClick", &UpgradePage::BackBtnClick)
        .op("StoreBtnClick", &UpgradePage::StoreBtnClick)
        .op("SettingsBtnClick", &UpgradePage::SettingsBtnClick)
        .staticField("instace", &instace);
}

}  // namespace game
