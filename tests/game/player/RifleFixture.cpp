#include "tests/game/player/RifleFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/GameWorld.h"

namespace game::testing {

engine::Ref<FakeTutorial> FakeTutorial::Obj;

// Keeps the world's time rather than a bare count, so tests can measure the gap between two shots.
void MessageLog::fire() { fireTimes.push_back(world().time().time); }

// Stores each hit as it arrives, in order; the attacker is dropped and only the byPlayer flag
// tells who fired.
void FakeHitBox::ApplyDamage(float amount, float force, engine::Vec3 direction,
                             engine::Ref<engine::GameObject> /*attacker*/, bool byPlayer) {
    damage.push_back(Damage{amount, force, direction, byPlayer});
}

namespace {

void registerStandIns() {
    // The registry is one shared instance while a fixture is built for each test, so the static
    // initialiser makes the definitions happen once per process.
    static const bool done = [] {
        auto& registry = engine::Registry::instance();
        registry.define<MessageLog>("MessageLog")
            .op("CheckHealth", &MessageLog::CheckHealth)
            .op("CheckHeadShot", &MessageLog::CheckHeadShot)
            .op("fire", &MessageLog::fire);
        registry.define<FakeHitBox>("FakeHitBox")
            .field("IsAITeam", &FakeHitBox::IsAITeam)
            .field("IsCivilion", &FakeHitBox::IsCivilion)
            .op("ApplyDamage", &FakeHitBox::ApplyDamage)
            .op("showNotToKillAI", &FakeHitBox::showNotToKillAI)
            .op("ShowAiKillTimer", &FakeHitBox::ShowAiKillTimer);
        registry.define<FakeHealth>("FakeHealth").field("Isdead", &FakeHealth::Isdead);
        if (registry.find("Tutorial") == nullptr) {
            registry.define<FakeTutorial>("Tutorial")
                .field("count", &FakeTutorial::count)
                .field("Shootbtn", &FakeTutorial::Shootbtn)
                .op("Enabletexts", &FakeTutorial::Enabletexts)
                .staticField("Obj", &FakeTutorial::Obj);
        }
        return true;
    }();
    (void)done;
}

}  // namespace

RifleFixture::RifleFixture() { beginGameWorld(world, prefs, 7, registerStandIns); }

RifleFixture::~RifleFixture() { endGameWorld(); }

bool RifleFixture::standInFor(std::string_view name, const engine::TypeInfo& fake) {
    // Compares addresses, so a name that is not registered gives false just as the game's own
    // class does. It only reports; acting on the answer is up to the caller.
    return engine::Registry::instance().find(name) == &fake;
}

engine::Input& RifleFixture::input() const { return *world.system<engine::Input>(); }

engine::GameObject& RifleFixture::box(std::string name, const engine::Vec3& position, const engine::Vec3& size,
                                      engine::GameObject* parent, int layer) {
    engine::GameObject& object = world.createObject(std::move(name), parent);
    object.setLayer(layer);
    object.transform().setPosition(position);
    object.transform().setLocalScale(size);
    object.addComponent<engine::BoxCollider>();
    return object;
}

UIcontrol& RifleFixture::makeHud() {
    engine::GameObject& root = world.createObject("HUD");
    // The root stays inactive until the references below are set, so the HUD component does not
    // wake up with half of them empty.
    root.setActive(false);
    auto& hud = *root.addComponent<UIcontrol>();
    // Both helpers create a child of the root and return its component, which is what the HUD's
    // fields hold.
    auto text = [&](const char* name) { return world.createObject(name, &root).addComponent<engine::Text>(); };
    auto image = [&](const char* name) { return world.createObject(name, &root).addComponent<engine::Image>(); };
    hud.AmmoCount = text("AmmoCount");
    hud.AiRandomIndex = text("AiRandomIndex");
    hud.BonusCoinText = text("BonusCoinText");
    hud.BonusCoinText->gameObject().setActive(false);
    hud.BonusCoinEarned = text("BonusCoinEarned");
    hud.Crosshair = image("Crosshair");
    hud.Sniperscope = image("Sniperscope");
    // The scope is hidden by disabling its image, not its object, because the tests read the
    // image's enabled state.
    hud.Sniperscope->setEnabled(false);
    hud.G_OutOfAmmoHelp = &world.createObject("OutOfAmmoHelp", &root);
    hud.Headshotobj = &world.createObject("Headshot", &root);
    hud.Headshotobj->setActive(false);
    hud.Othersoundsource = root.addComponent<engine::AudioSource>();
    // Keeps the source silent when the root is activated, so a sound comes from a request and not
    // from the set-up.
    hud.Othersoundsource->playOnAwake = false;
    // The list is positional, so an entry must keep its index when others are changed.
    hud.Othersoundclips = {"ui_click", "ui_click", "", "", "", "", "", "", "", "ui_click", "ui_click"};
    root.setActive(true);
    return hud;
}

std::vector<engine::GameObject*> RifleFixture::objectsNamed(std::string_view name) const {
    return world.findAll(name);
}

}  // namespace game::testing
