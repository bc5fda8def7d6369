/*
 * Exercises scene and prefab loading through SceneManager, from JSON files to live objects in a
 * World. Tests load by build name, index or path, directly or in the background, and then inspect
 * the objects, references and active scene that result. Failure tests compare a text dump of the
 * world before and after, since a load must either replace the scene whole or change nothing. Hook
 * order is read from Probe::events, a list shared by the whole process that the fixture clears
 * before each test. Background loads finish only as frames are stepped, so those tests run the
 * world in a bounded loop.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <thread>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace scenetest;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(RIDGESHOT_FIXTURES_DIR) / "scenes";

// The object itself counts as one, so a leaf gives 1 and a parent with two leaves gives 3.
size_t countObjects(const GameObject& o) {
    size_t n = 1;
    for (const auto& c : o.children()) {
        n += countObjects(*c);
    }
    return n;
}

// Sums over the roots, so an empty world gives 0. Comparing it before and after a failed load
// shows up objects left behind anywhere in the tree.
size_t countObjects(const World& w) {
    size_t n = 0;
    for (const auto& r : w.roots()) {
        n += countObjects(*r);
    }
    return n;
}

// Everything the loader sets, as text, so that two loads can be compared whole.
void dump(const GameObject& o, std::string& out, int depth) {
    // The indent of two spaces per level is part of what is compared: an object with the same name
    // under a different parent level gives different text.
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.name() + " tag=" + o.tag() +
           " layer=" + std::to_string(o.layer()) + " active=" + (o.activeSelf() ? "1" : "0") + "\n";
    for (const auto& c : o.components()) {
        out += std::string(static_cast<size_t>(depth) * 2 + 1, ' ') + c->type().name +
               (c->enabled() ? "" : " (disabled)");
        // Walks from the component's own type up through its bases, so inherited fields are
        // included. Stopping at the first type would let a difference in a base field go
        // unnoticed.
        for (const TypeInfo* t = &c->type(); t != nullptr; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                out += " " + f.name + "=" + formatValue(f.get(*c));
            }
        }
        out += "\n";
    }
    for (const auto& child : o.children()) {
        dump(*child, out, depth + 1);
    }
}

std::string dump(const World& w) {
    std::string out;
    for (const auto& r : w.roots()) {
        dump(*r, out, 0);
    }
    return out;
}

// Compares each axis within 1e-4, because positions and angles may pick up rounding on their way
// through a transform.
void expectVec(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// A scratch folder that lives as long as the object. Its name is built from the process id and the
// test name, so test processes running side by side stay apart, but two of these in one test would
// share a folder and the second would wipe the first.
class TempDir {
public:
    TempDir() {
        // There is a current test only while one is running, so a TempDir must be created inside a
        // test and not as a global.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("ridgeshot-scene-" + std::to_string(getpid()) + "-" + info->name());
        // A run that was aborted never reached the destructor, and its files under a reused
        // process id would otherwise be seen by this test.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // Opening the stream truncates a file that already exists, so a test can rewrite the same
        // name. The temporary stream closes at the end of the statement, so the text is written
        // out before the path is returned to a loader.
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

// Loads a scene from a hook, as a menu button does.
class Loader : public Component {
public:
    std::string scene;
    void update() override {
        if (!scene.empty()) {
            // The load can destroy this component, so the name is moved to a local that outlives
            // it. The field is cleared before the call and not after: that avoids touching a dead
            // object, and a moved-from string is not guaranteed to be empty.
            const std::string target = std::move(scene);
            scene.clear();
            SceneManager::current()->loadScene(target);
        }
    }
};

// Records the order its fields are set in: a setter that depends on an earlier field (an animator's clips on its
// states) needs the file's order.
class FieldOrder : public Component {
public:
    std::vector<std::string> order;
};

// Gives each test a new World with a SceneManager rooted at the fixtures. The types are registered
// before any scene is read, since a component type the registry does not know fails the load.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetStatics();
        Log::setQuiet(true);
        registerTestComponents();
        // SetUp runs for each test but the registry is shared by the whole process, so the static
        // initialiser makes these definitions run once only.
        static const bool loaderDefined = [] {
            Registry::instance().define<Loader>("Loader").field("scene", &Loader::scene);
            // Builds a setter that ignores the value and notes the field's name. The getters
            // return a constant 0, so the recorded order is the only thing this component reports.
            auto record = [](const char* name) {
                return [name](FieldOrder& f, int32_t) { f.order.push_back(name); };
            };
            Registry::instance()
                .define<FieldOrder>("FieldOrder")
                .property("zebra", [](const FieldOrder&) { return int32_t(0); }, record("zebra"))
                .property("apple", [](const FieldOrder&) { return int32_t(0); }, record("apple"))
                .property("mango", [](const FieldOrder&) { return int32_t(0); }, record("mango"));
            return true;
        }();
        (void)loaderDefined;
        Probe::events.clear();
        world = std::make_unique<World>();
        // The world owns the manager; this pointer is valid only as long as the world is.
        scenes = &world->addSystem<SceneManager>(*world, kFixtures);
    }

    // Steps frames until the load is done; false when it never finishes.
    bool finish(const SceneLoad& load, std::vector<float>* progress = nullptr) {
        // A step lets the world take in a finished load, and the sleep gives background work real
        // time to proceed. With 5000 rounds of at least 1 ms, a stuck load is given up after no
        // less than five seconds instead of hanging the run.
        for (int i = 0; i < 5000 && !load.isDone(); ++i) {
            if (progress) {
                // Sampled before the step and only while the load is unfinished, so the value at
                // completion is not in the list.
                progress->push_back(load.progress());
            }
            world->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return load.isDone();
    }

    std::unique_ptr<World> world;
    SceneManager* scenes = nullptr;
};

TEST_F(SceneTest, ReadsEveryValueKind) {
    ASSERT_TRUE(scenes->loadScene("Kinds"));
    GameObject* o = world->findPath("Every Kind");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "Armoury");
    EXPECT_EQ(o->layer(), 31);
    EXPECT_TRUE(o->activeInHierarchy());
    expectVec(o->transform().localPosition(), {1, 2, 3});
    expectVec(o->transform().localEulerAngles(), {0, 90, 0});
    expectVec(o->transform().localScale(), {3, 3, 3});  // the Transform entry comes after "scale"

    // One object may carry several components of the same type, and they come back in a fixed
    // order, which the indices below rely on.
    const auto guns = o->getComponents<Gun>();
    ASSERT_EQ(guns.size(), 4u);
    const Gun& g = *guns[0];
    EXPECT_FALSE(g.enabled());
    EXPECT_TRUE(g.safety);
    EXPECT_EQ(g.rounds, 30);
    EXPECT_FLOAT_EQ(g.speed, 2.5f);
    EXPECT_EQ(g.label, "M4 \"Ridge\"");
    EXPECT_EQ(g.sight, Vec2(0.5f, -1.0f));
    EXPECT_EQ(g.offset, Vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(g.tint, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(g.mode, FireMode::Burst);
    EXPECT_EQ(g.clips, (std::vector<int32_t>{30, 20, -1}));
    EXPECT_EQ(g.modes, (std::vector<FireMode>{FireMode::Auto, FireMode::Single}));
    EXPECT_EQ(g.owner, nullptr);
    EXPECT_EQ(g.target, nullptr);

    EXPECT_TRUE(guns[1]->isActiveAndEnabled());
    EXPECT_EQ(guns[1]->rounds, 3);
    // A channel of 128 out of 255 is about 0.502. It is kept apart from the exact 0.5 expected of
    // the fourth gun, so the two cannot have been rounded to a common value.
    EXPECT_EQ(guns[1]->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(guns[1]->mode, FireMode::Auto);
    EXPECT_TRUE(guns[1]->modes.empty());
    EXPECT_EQ(guns[2]->tint, (Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f}));
    // Both ends of the 32-bit range must load exactly. The table of bad content has the
    // counterpart, 3000000000, which is refused.
    EXPECT_EQ(guns[2]->rounds, INT32_MIN);
    EXPECT_EQ(guns[3]->tint, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(guns[3]->rounds, INT32_MAX);

    GameObject* dormant = world->findPath("Dormant");
    ASSERT_NE(dormant, nullptr);
    EXPECT_FALSE(dormant->activeSelf());
    // Loaded objects carry the number of the scene that is now active.
    EXPECT_EQ(o->scene(), world->activeScene());
}

TEST_F(SceneTest, FieldsAreSetInTheOrderTheFileGivesThem) {
    TempDir dir;
    // The file's order, zebra, mango, apple, differs from the registered order and from the
    // alphabet. A reader that kept its keys sorted would give apple, mango, zebra and fail.
    const auto file = dir.write("Order.json", R"({"name": "Order", "objects": [{"name": "O", "components": [
        {"type": "FieldOrder", "fields": {"zebra": 1, "mango": 2, "apple": 3}}]}]})");
    ContentError error;
    ASSERT_TRUE(scenes->loadScene(file.string(), &error)) << error.message();
    auto* f = world->findPath("O")->getComponent<FieldOrder>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->order, (std::vector<std::string>{"zebra", "mango", "apple"}));
}

TEST_F(SceneTest, ResolvesReferencesAcrossTheFile) {
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/References.json").string()));
    GameObject* shooter = world->findPath("Shooter");
    GameObject* leader = world->findPath("Squad/Leader");
    GameObject* visor = world->findPath("Squad/Leader/Visor");
    GameObject* medic = world->findPath("Medic");
    ASSERT_TRUE(shooter && leader && visor && medic);
    const Gun& gun = *shooter->getComponent<Gun>();
    EXPECT_EQ(gun.owner, leader);  // forward: written before Squad exists
    // A component reference names an object in the file, and the loader picks the component of the
    // field's type from that object.
    EXPECT_EQ(gun.target, visor->getComponent<Health>());
    ASSERT_EQ(gun.waypoints.size(), 4u);
    EXPECT_EQ(gun.waypoints[0], world->findPath("Squad"));
    EXPECT_EQ(gun.waypoints[1], leader);
    // A null element keeps its place in the list, so the indices after it do not shift.
    EXPECT_EQ(gun.waypoints[2], nullptr);
    EXPECT_EQ(gun.waypoints[3], shooter);
    ASSERT_EQ(gun.squad.size(), 2u);
    EXPECT_EQ(gun.squad[0], visor->getComponent<Health>());
    EXPECT_EQ(gun.squad[1], medic->getComponent<Health>());
    EXPECT_EQ(visor->getComponent<Health>()->owner, shooter);  // backward
    EXPECT_EQ(scenes->activeSceneName(), "References");
    // A scene loaded by path that is not in the build list has a name but no index, shown as -1.
    EXPECT_EQ(scenes->activeSceneIndex(), -1);
}

TEST_F(SceneTest, PrefabInstancesTakeOverridesAndNestedPrefabs) {
    ASSERT_TRUE(scenes->loadScene("Squad"));
    GameObject* commander = world->findPath("Commander");
    GameObject* alpha = world->findPath("Alpha");
    GameObject* second = world->findPath("Soldier");
    ASSERT_TRUE(commander && alpha && second);

    // Overrides of the instance entry.
    expectVec(alpha->transform().localPosition(), {5, 0, 0});
    EXPECT_EQ(alpha->layer(), 9);
    EXPECT_EQ(alpha->tag(), "Enemy");
    // An override is matched to the prefab's component by type. Adding a second Health instead
    // would leave the old hit points on the object next to the new ones.
    ASSERT_EQ(alpha->getComponents<Health>().size(), 1u);  // changed in place, not added
    const Health& health = *alpha->getComponent<Health>();
    EXPECT_FLOAT_EQ(health.hitPoints, 250.0f);
    EXPECT_EQ(health.owner, commander);  // a reference written in the scene resolves in the scene
    ASSERT_NE(alpha->getComponent<Probe>(), nullptr);  // added: the prefab has none
    EXPECT_EQ(alpha->getComponent<Probe>()->watched, commander->getComponent<Health>());
    EXPECT_NE(alpha->findPath("Radio"), nullptr);

    // The prefab's own references point into each copy.
    const Gun& gun = *alpha->getComponent<Gun>();
    // The scene holds two copies of this prefab. If its references were looked up in the whole
    // scene, both copies could end up pointing at the same soldier; each must point into itself.
    EXPECT_EQ(gun.owner, alpha);
    EXPECT_EQ(gun.target, &health);
    ASSERT_EQ(gun.waypoints.size(), 2u);
    EXPECT_EQ(gun.waypoints[0], alpha->findPath("Arms/Rifle"));
    EXPECT_EQ(gun.waypoints[1], alpha);
    EXPECT_EQ(alpha->findPath("Arms/Rifle")->getComponent<Gun>()->owner, alpha->findPath("Arms"));
    EXPECT_EQ(second->getComponent<Gun>()->owner, second);
    EXPECT_EQ(second->getComponent<Health>()->owner, second);
    EXPECT_FLOAT_EQ(second->getComponent<Health>()->hitPoints, 100.0f);

    // The second copy keeps the prefab's settings.
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->tag(), "Friendly");
    EXPECT_EQ(second->layer(), 4);
    expectVec(second->transform().localPosition(), {0, 1, 0});

    // A prefab inside a prefab: the outer file's override wins over the inner prefab's own reference.
    GameObject* helmet = alpha->findPath("Helmet");
    ASSERT_NE(helmet, nullptr);
    expectVec(helmet->transform().localPosition(), {0, 1.8f, 0});
    EXPECT_EQ(helmet->getComponent<Health>()->owner, alpha->findPath("Arms"));
    EXPECT_FLOAT_EQ(helmet->getComponent<Health>()->hitPoints, 20.0f);
    // Without an override the inner prefab's reference stands, relative to its own root.
    GameObject* spare = world->findPath("Hangar/Spare");
    // Hangar/Spare is a helmet placed directly and not through the soldier, so no outer file
    // overrides its owner.
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->getComponent<Health>()->owner, spare->findPath("Strap"));
}

TEST_F(SceneTest, InstantiatePrefabBuildsFreshCopies) {
    ASSERT_TRUE(scenes->loadScene("Start"));
    GameObject* ground = world->findPath("Ground");
    GameObject* a = scenes->instantiatePrefab("Soldier");
    // With a parent given the copy goes under it; without one, as for the first copy, it becomes a
    // root.
    GameObject* b = scenes->instantiatePrefab("Soldier", ground);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), ground);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->getComponent<Gun>()->owner, a);
    EXPECT_EQ(b->getComponent<Gun>()->owner, b);
    EXPECT_EQ(b->findPath("Helmet")->getComponent<Health>()->owner, b->findPath("Arms"));
    EXPECT_EQ(a->scene(), world->activeScene());
    // No object of this name may remain among the world's objects once a copy has been placed.
    EXPECT_EQ(world->findPath("<loading>"), nullptr);

    const size_t before = countObjects(*world);
    ContentError error;
    EXPECT_EQ(scenes->instantiatePrefab("Tank", nullptr, &error), nullptr);
    EXPECT_NE(error.reason.find("unknown prefab \"Tank\""), std::string::npos) << error.message();
    // This prefab exists but fails at a field of its child Barrel, when part of it may already be
    // built. The unchanged count afterwards shows that nothing of it stays.
    EXPECT_EQ(scenes->instantiatePrefab("BadField", nullptr, &error), nullptr);
    EXPECT_EQ(error.objectPath, "BadField/Barrel");
    EXPECT_EQ(error.field, "speed");
    EXPECT_EQ(countObjects(*world), before);
}

// The file is changed between two instantiations by the same manager. The second copy still has 20
// hit points and not 99, so the parsed prefab must have been reused.
TEST_F(SceneTest, PrefabFileIsParsedOnce) {
    TempDir dir;
    const auto prefab = [](int hp) {
        return "{\"name\": \"Crate\", \"components\": [{\"type\": \"Health\", \"fields\": {\"hitPoints\": " +
               std::to_string(hp) + "}}]}";
    };
    dir.write("prefabs/Crate.json", prefab(20));
    auto& own = world->addSystem<SceneManager>(*world, dir.path());
    ASSERT_NE(own.instantiatePrefab("Crate"), nullptr);
    dir.write("prefabs/Crate.json", prefab(99));
    GameObject* second = own.instantiatePrefab("Crate");
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getComponent<Health>()->hitPoints, 20.0f);
    // A manager that has not read it yet sees the new file: the copy above came from the cache.
    World other;
    // The cache belongs to the manager and not to the process, so a new manager in another world
    // reads the file again and gets 99.
    auto& fresh = other.addSystem<SceneManager>(other, dir.path());
    GameObject* third = fresh.instantiatePrefab("Crate");
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->getComponent<Health>()->hitPoints, 99.0f);
}

TEST_F(SceneTest, NoHookRunsBeforeTheWholeSceneIsBuilt) {
    ASSERT_TRUE(scenes->loadScene("Start"));
    // Added after Start has loaded, so that load leaves no entry and the list compared below
    // covers only Order.
    scenes->addSceneLoadedListener([](const std::string& name, int index) {
        Probe::events.push_back("loaded " + name + " " + std::to_string(index));
    });
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/Order.json").string()));
    // objects=7: the scene whole (First, Middle, Inner, Worn, Strap, Last, Core) and Start's objects gone.
    const std::vector<std::string> loaded = {
        "awake First watched=Last/Core objects=7",
        "enable First",
        "awake Middle/Inner watched=Worn objects=7",
        "enable Middle/Inner",
        "loaded Order -1",
    };
    // The whole list is compared, so order counts: each object is awakened and then enabled, and
    // the listener runs after the last of them. No start hook appears until a frame is stepped.
    EXPECT_EQ(Probe::events, loaded);
    world->stepFrames(1);
    std::vector<std::string> started = loaded;
    started.push_back("start First");
    started.push_back("start Middle/Inner");
    EXPECT_EQ(Probe::events, started);
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
    GameObject& keeper = world->createObject("Keeper");
    world->createObject("Pocket", &keeper).addComponent<Probe>();
    // Only the root is marked as kept; its child Pocket must survive along with it.
    world->keepOnLoad(keeper);
    GameObject& loose = world->createObject("Loose");
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/Order.json").string()));
    EXPECT_EQ(world->findPath("Loose"), nullptr);
    ASSERT_TRUE(scenes->loadScene("Start"));
    // Compares pointers, so Pocket must be the very object made above and not a rebuilt one with
    // the same name.
    EXPECT_EQ(world->findPath("Keeper/Pocket"), keeper.findPath("Pocket"));
    EXPECT_TRUE(keeper.findPath("Pocket")->activeInHierarchy());
    EXPECT_EQ(world->findPath("First"), nullptr);
    EXPECT_NE(world->findPath("Ground/Rock"), nullptr);
    EXPECT_EQ(world->roots().size(), 3u);  // Keeper, Camera, Ground
    const auto& ev = Probe::events;
    EXPECT_NE(std::find(ev.begin(), ev.end(), "destroy First"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "destroy Middle/Inner"), ev.end());
    // A kept object must not see its destroy hook at all, even if it still looks intact
    // afterwards.
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "destroy Keeper/Pocket"), ev.end());
    (void)loose;
}

// One faulty piece of content and the exact error it must produce. The path, component, field and
// line are compared for equality, so an empty string means the error must leave that part empty.
struct BadCase {
    const char* label;
    std::string object;      // one more root object after a healthy one; the whole file when `whole`
    std::string fileSuffix;  // empty: the scene file itself
    std::string path;
    std::string component;
    std::string field;
    std::string reason;  // a part of the reason
    // Set for faults found while reading the JSON text, counted from 1. Faults found later, when
    // objects are built from the parsed values, carry 0.
    int line = 0;
    bool whole = false;
};

// `levels` objects each the only child of the one before, all named `name`, the innermost holding `inner`.
std::string nestedChildren(size_t levels, const std::string& name, const std::string& inner = "") {
    // With levels 2, name D and inner {} this gives {"name": "D", "children": [{"name": "D",
    // "children": [{}]}]}. The second loop closes one array and one object for each level the
    // first loop opened.
    std::string text;
    for (size_t i = 0; i < levels; ++i) {
        text += R"({"name": ")" + name + R"(", "children": [)";
    }
    text += inner;
    for (size_t i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

std::string repeatedPath(size_t levels, const std::string& name) {
    std::string path;
    for (size_t i = 0; i < levels; ++i) {
        // The separator goes before each name but the first, so 3 levels of D give D/D/D and 0
        // levels give an empty path.
        path += (i == 0 ? "" : "/") + name;
    }
    return path;
}

// Errors are expected to name the file where the faulty text stands. A bad override is written in
// the scene, so it is reported there, while a bad field inside a prefab names the prefab's file
// and starts the path at the prefab's root.
const std::vector<BadCase>& badCases() {
    // One character over the limit of 256. It must be initialised before the table, which copies
    // it into a case.
    static const std::string longName(257, 'n');
    // Depth has two limits, met by different cases. The 201 nested objects make about 400 levels
    // of brackets, under the parser's 512, so they reach the builder's own limit of 200. The 30000
    // levels go past 512 and are stopped while the text is still being parsed, hence their line
    // number and empty path.
    static const std::vector<BadCase> cases = {
        // What a damaged download or a hostile author hands the loader: each once crashed or exhausted the game.
        {"number beyond a double", R"({"name": "A", "position": [1e400, 0, 0]})", "", "", "", "position",
         "number 1e400 is out of range", 1},
        {"negative number beyond a double",
         "{\"name\": \"A\",\n \"components\": [{\"type\": \"Gun\", \"fields\": {\"speed\": -2e308}}]}", "", "",
         "", "speed", "number -2e308 is out of range", 2},
        {"children 30000 deep", nestedChildren(30000, "D"), "", "", "", "children", "nested more than 512 levels deep",
         1},
        {"array 50000 deep, then more keys",
         R"({"name": "A", "position": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "tag": "x"})",
         "", "", "", "position", "arrays nested more than 512 levels deep", 1},
        {"objects deeper than the builder goes", nestedChildren(201, "D", "{}"), "", repeatedPath(200, "D"), "",
         "children", "objects nested more than 200 deep"},
        {"a name too long", R"({"name": ")" + longName + R"("})", "", "", "", "name",
         "a name of 257 characters; names may have at most 256"},
        {"a prefab name that climbs out", R"({"prefab": "../prefabs/Helmet"})", "", "../prefabs/Helmet", "", "prefab",
         "a prefab name is a plain name"},
        {"a prefab name with a folder", R"({"prefab": "sub/Helmet", "name": "H"})", "", "H", "", "prefab",
         "a prefab name is a plain name"},
        {"a prefab name with a backslash", R"({"prefab": "..\\prefabs\\Helmet"})", "", "..\\prefabs\\Helmet", "",
         "prefab", "a prefab name is a plain name"},
        {"an empty prefab name", R"({"prefab": ""})", "", "", "", "prefab", "a prefab name cannot be empty"},
        {"a prefab name that is a path upwards", R"({"prefab": ".."})", "", "..", "", "prefab",
         "a prefab name is a plain name"},
        {"unknown component", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})", "",
         "A/B", "Nope", "", "unknown component type"},
        {"unknown field", R"({"name": "A", "components": [{"type": "Gun", "fields": {"calibre": 5}}]})", "", "A",
         "Gun", "calibre", "unknown field"},
        {"string for an int", R"({"name": "A", "components": [{"type": "Gun", "fields": {"rounds": "three"}}]})",
         "", "A", "Gun", "rounds", "expected an int, got a string"},
        {"fraction for an int", R"({"name": "A", "components": [{"type": "Gun", "fields": {"rounds": 2.5}}]})", "",
         "A", "Gun", "rounds", "fraction"},
        {"int out of range", R"({"name": "A", "components": [{"type": "Gun", "fields": {"rounds": 3000000000}}]})",
         "", "A", "Gun", "rounds", "out of range"},
        {"float out of range", R"({"name": "A", "components": [{"type": "Gun", "fields": {"speed": 1e39}}]})", "",
         "A", "Gun", "speed", "out of range"},
        {"bool for a float", R"({"name": "A", "components": [{"type": "Gun", "fields": {"speed": true}}]})", "", "A",
         "Gun", "speed", "expected a number, got a bool"},
        {"short vector", R"({"name": "A", "components": [{"type": "Gun", "fields": {"offset": [1, 2]}}]})", "", "A",
         "Gun", "offset", "array of 3 numbers"},
        {"bad hex colour", R"({"name": "A", "components": [{"type": "Gun", "fields": {"tint": "#12345G"}}]})", "",
         "A", "Gun", "tint", "hex digit"},
        {"unknown enum name", R"({"name": "A", "components": [{"type": "Gun", "fields": {"mode": "Laser"}}]})", "",
         "A", "Gun", "mode", "FireMode has no entry \"Laser\""},
        {"unknown enum number", R"({"name": "A", "components": [{"type": "Gun", "fields": {"mode": 5}}]})", "", "A",
         "Gun", "mode", "no entry numbered 5"},
        {"null for a float", R"({"name": "A", "components": [{"type": "Gun", "fields": {"speed": null}}]})", "", "A",
         "Gun", "speed", "null is only allowed for references"},
        {"bad list element", R"({"name": "A", "components": [{"type": "Gun", "fields": {"clips": [1, "x"]}}]})", "",
         "A", "Gun", "clips", "element 1"},
        {"unresolved reference",
         R"({"name": "A", "components": [{"type": "Gun", "fields": {"owner": "Nobody/Here"}}]})", "", "A", "Gun",
         "owner", "no object at path \"Nobody/Here\""},
        {"component missing on target",
         R"({"name": "A", "components": [{"type": "Gun", "fields": {"target": "Early"}}]})", "", "A", "Gun",
         "target", "has no Health component"},
        {"component missing in a list",
         R"({"name": "A", "components": [{"type": "Gun", "fields": {"squad": ["Early"]}}]})", "", "A", "Gun",
         "squad", "element 0"},
        {"layer out of range", R"({"name": "A", "layer": 40})", "", "A", "", "layer", "outside 0..31"},
        {"misspelt key", R"({"name": "A", "postion": [0, 0, 0]})", "", "A", "", "", "unknown key \"postion\""},
        {"unknown prefab", R"({"name": "Holder", "children": [{"prefab": "Tank"}]})", "", "Holder/Tank", "",
         "prefab", "unknown prefab \"Tank\""},
        {"bad override",
         R"({"prefab": "Helmet", "name": "H", "components": [{"type": "Health", "fields": {"hitPoints": "lots"}}]})",
         "", "H", "Health", "hitPoints", "expected a number"},
        {"override paths are the scene's",
         R"({"prefab": "Helmet", "components": [{"type": "Health", "fields": {"owner": "Strap"}}]})", "", "Helmet",
         "Health", "owner", "no object at path \"Strap\""},
        {"bad field inside a prefab", R"({"prefab": "BadField"})", "prefabs/BadField.json", "BadField/Barrel", "Gun",
         "speed", "expected a number"},
        {"prefab cycle", R"({"prefab": "CycleA"})", "prefabs/CycleB.json", "CycleB/Link/CycleA", "", "prefab",
         "prefab cycle: CycleA -> CycleB -> CycleA"},
        {"bad JSON in a prefab", R"({"prefab": "BadJson"})", "prefabs/BadJson.json", "", "", "", "bad JSON", 2},
        {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "", "", "", "", "bad JSON", 2, true},
        {"not a scene", "[1, 2]", "", "", "", "", "must be a JSON object", 0, true},
        {"no objects", R"({"name": "Empty"})", "", "", "", "objects", "\"objects\" array", 0, true},
    };
    return cases;
}

TEST_F(SceneTest, BadContentFailsTheLoadAndLeavesTheWorld) {
    TempDir dir;
    ASSERT_TRUE(scenes->loadScene("Start"));
    // A kept object stands beside the loaded scene, so the comparison also covers objects that a
    // successful load would have left alone.
    world->keepOnLoad(world->createObject("Keeper"));
    // Counts from here on, after Start has loaded. It must still be 0 at the end, since a failed
    // load may not announce a scene.
    int loads = 0;
    scenes->addSceneLoadedListener([&loads](const std::string&, int) { ++loads; });
    const size_t objects = countObjects(*world);
    // The dump holds names, flags and field values, so it catches a change to an existing object
    // that the count alone would miss.
    const std::string before = dump(*world);
    const int scene = world->activeScene();

    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.label);
        // A healthy object with a hook comes first: a failed load must leave no trace of it, nor wake it.
        const std::string text =
            c.whole ? c.object
                    : R"({"name": "Bad", "objects": [{"name": "Early", "components": [{"type": "Probe"}]}, )" +
                          c.object + "]}";
        const auto file = dir.write("bad.json", text);
        // A new error for each case, so a part left over from the previous failure cannot satisfy
        // the checks.
        ContentError error;
        EXPECT_FALSE(scenes->loadScene(file.string(), &error));
        if (c.fileSuffix.empty()) {
            EXPECT_EQ(error.file, file.string());
        } else {
            EXPECT_TRUE(error.file.ends_with(c.fileSuffix)) << error.file;
        }
        EXPECT_EQ(error.objectPath, c.path);
        EXPECT_EQ(error.component, c.component);
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.message();
        EXPECT_EQ(error.line, c.line);

        EXPECT_EQ(countObjects(*world), objects);
        EXPECT_EQ(dump(*world), before);
        EXPECT_EQ(world->activeScene(), scene);
        EXPECT_EQ(scenes->activeSceneName(), "Start");
        // Early carries a Probe, whose awake hook would be recorded here if the loader had woken
        // objects before the whole file proved good.
        EXPECT_TRUE(Probe::events.empty());
    }
    EXPECT_EQ(loads, 0);
}

// Paths are built for errors only, and right at any depth: the innermost of 200 long-named levels is reported
// with its whole path.
TEST_F(SceneTest, AnErrorDeepDownNamesTheWholePath) {
    TempDir dir;
    // 256 characters is the longest name allowed. With 199 such levels the expected path has 199 x
    // 256 characters and 198 slashes, 51142 in all, before /Last is added.
    const std::string name(256, 'p');
    const std::string bad = R"({"name": "Last", "components": [{"type": "Gun", "fields": {"speed": "fast"}}]})";
    // 199 levels plus the innermost object make 200, the deepest nesting the builder accepts, so
    // the load gets as far as the bad field and does not stop at the depth.
    const auto file = dir.write("deep.json", R"({"objects": [)" + nestedChildren(199, name, bad) + "]}");
    ContentError error;
    ASSERT_FALSE(scenes->loadScene(file.string(), &error));
    EXPECT_EQ(error.objectPath, repeatedPath(199, name) + "/Last");
    EXPECT_EQ(error.component, "Gun");
    EXPECT_EQ(error.field, "speed");

    // The same depth without the fault loads.
    const auto good = dir.write("good.json", R"({"objects": [)" + nestedChildren(199, name, "{}") + "]}");
    ASSERT_TRUE(scenes->loadScene(good.string(), &error)) << error.message();
    // 199 named levels and the unnamed object inside them. No scene was loaded before, so nothing
    // else is counted.
    EXPECT_EQ(countObjects(*world), 200u);
}

TEST_F(SceneTest, ContentLimitsAreContentErrors) {
    TempDir dir;
    ASSERT_TRUE(scenes->loadScene("Start"));
    const std::string before = dump(*world);
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    std::string manyObjects = R"({"objects": [)";
    // The condition is inclusive, so this writes 100001 objects, one more than the limit.
    for (size_t i = 0; i <= 100000; ++i) {
        manyObjects += i == 0 ? "{}" : ",{}";
    }
    manyObjects += "]}";
    std::string manyKeys = R"({"objects": [], "name": "x")";
    // Adds 4097 keys to the two already there. The count must be refused first: otherwise the
    // error would be about an unknown key, as k0 and the rest mean nothing to the loader.
    for (size_t i = 0; i <= 4096; ++i) {
        manyKeys += ", \"k" + std::to_string(i) + "\": 0";
    }
    manyKeys += "}";
    // The oversized file is a valid empty scene followed by spaces: 15 characters and 16777217
    // spaces. Nothing but its size can make it fail.
    const Case cases[] = {
        {"a file over 16 MB", R"({"objects": []})" + std::string((16u << 20) + 1, ' '),
         "the file has more than 16777216 bytes; a content file may have at most 16777216"},
        {"more than 100000 objects", manyObjects, "more than 100000 objects in one load"},
        {"an object with more than 4096 keys", manyKeys, "an object with more than 4096 keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir.write("limit.json", c.text);
        ContentError error;
        EXPECT_FALSE(scenes->loadScene(file.string(), &error));
        EXPECT_EQ(error.file, file.string());
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.message();
        EXPECT_EQ(dump(*world), before);
    }
}

TEST_F(SceneTest, PrefabNamesFromCodeArePlainNamesToo) {
    // The rule for names in files holds for names passed by code as well. The absolute name is a
    // case of its own, because joining an absolute path with std::filesystem discards the folder
    // in front of it.
    for (const char* name : {"../prefabs/Helmet", "/etc/passwd", "sub/Helmet", ".."}) {
        SCOPED_TRACE(name);
        ContentError error;
        EXPECT_EQ(scenes->instantiatePrefab(name, nullptr, &error), nullptr);
        EXPECT_NE(error.reason.find("plain name"), std::string::npos) << error.message();
    }
    // A plain name must still work, or refusing everything would pass the loop above.
    EXPECT_NE(scenes->instantiatePrefab("Helmet"), nullptr);
}

TEST_F(SceneTest, BadJsonNamesLineAndColumn) {
    TempDir dir;
    // On the second line two spaces come first, the brace is column 3, "name" takes 4 to 9, the
    // colon 10, "A" 12 to 14, and the commas stand at 15 and 16. Columns count from 1.
    const auto file = dir.write("broken.json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}");
    ContentError error;
    ASSERT_FALSE(scenes->loadScene(file.string(), &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.column, 16);  // the second comma
    EXPECT_TRUE(error.message().starts_with(file.string() + ":2:16: bad JSON")) << error.message();
}

TEST_F(SceneTest, ErrorMessageJoinsItsParts) {
    // The parts are given in the order file, object path, component, field, reason. Line and
    // column are not given, so the message has no numbers after the file name.
    ContentError e{"scenes/Level1.json", "Player/Arms", "Rifle", "speed", "expected a number"};
    EXPECT_EQ(e.message(), "scenes/Level1.json: Player/Arms: Rifle.speed: expected a number");
    // An empty part goes together with its separator: no dot is left before speed, and further
    // down no empty pair of colons.
    e.component.clear();
    EXPECT_EQ(e.message(), "scenes/Level1.json: Player/Arms: speed: expected a number");
    e.objectPath.clear();
    e.field.clear();
    EXPECT_EQ(e.message(), "scenes/Level1.json: expected a number");
}

TEST_F(SceneTest, UnknownScenesAreReported) {
    ASSERT_TRUE(scenes->loadScene("Start"));
    const size_t objects = countObjects(*world);
    struct Request {
        std::string scene;
        std::string fileSuffix;
        std::string reason;
    };
    // Each request takes a different route. A plain name is looked up under scenes/, a string of
    // digits is read as a build index and reported against build.json, and an absolute path is
    // tried as it stands.
    const std::vector<Request> requests = {
        {"Nowhere", "scenes/Nowhere.json", "file not found"},
        {"7", "build.json", "no scene at build index 7 (the build list has 3)"},
        {"/no/such/dir/level.json", "level.json", "file not found"},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.scene);
        ContentError error;
        EXPECT_FALSE(scenes->loadScene(r.scene, &error));
        EXPECT_TRUE(error.file.ends_with(r.fileSuffix)) << error.file;
        EXPECT_EQ(error.reason, r.reason);
        EXPECT_EQ(countObjects(*world), objects);
    }
    ContentError error;
    // The overload taking an int must check the lower bound too; a negative index is an error, not
    // a wrap to some other scene.
    EXPECT_FALSE(scenes->loadScene(-1, &error));
    EXPECT_NE(error.reason.find("build index -1"), std::string::npos);
}

TEST_F(SceneTest, ListenerFiresWithNameAndIndex) {
    std::vector<std::pair<std::string, int>> calls;
    const int id = scenes->addSceneLoadedListener([&](const std::string& name, int index) {
        // Fired once the scene is in: every root that should be active is.
        for (const auto& root : world->roots()) {
            // A root still held inactive by the loader would have activeSelf() true but
            // activeInHierarchy() false. Roots that the file itself makes inactive pass, since
            // both are false.
            EXPECT_EQ(root->activeInHierarchy(), root->activeSelf()) << root->name();
        }
        calls.emplace_back(name, index);
    });
    EXPECT_EQ(SceneManager::current(), scenes);
    EXPECT_EQ(scenes->sceneCountInBuild(), 3);
    EXPECT_EQ(scenes->sceneNameAt(2), "Squad");
    // The list has 3 entries, so index 3 is one past the end and gives an empty name instead of
    // failing.
    EXPECT_EQ(scenes->sceneNameAt(3), "");

    // The same list is reached by index, by digits in a string, by name and by path. Kinds loaded
    // by path still reports index 1, because the file is in the build list, while References is
    // not and reports -1.
    ASSERT_TRUE(scenes->loadScene(1));
    ASSERT_TRUE(scenes->loadScene("2"));
    ASSERT_TRUE(scenes->loadScene("Start"));
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/Kinds.json").string()));
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/References.json").string()));
    const std::vector<std::pair<std::string, int>> expected = {
        {"Kinds", 1}, {"Squad", 2}, {"Start", 0}, {"Kinds", 1}, {"References", -1}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(scenes->activeSceneName(), "References");

    scenes->removeSceneLoadedListener(id);
    ASSERT_TRUE(scenes->loadScene(0));
    // One more load after the removal must leave the number of calls as it was.
    EXPECT_EQ(calls.size(), expected.size());
    EXPECT_EQ(scenes->activeSceneIndex(), 0);
}

TEST_F(SceneTest, BackgroundLoadMatchesTheSynchronousLoad) {
    ASSERT_TRUE(scenes->loadScene("Squad"));
    // The dump of a direct load serves as the reference. Start is loaded in between, so a
    // background load that did nothing would not match it.
    const std::string synchronous = dump(*world);
    ASSERT_TRUE(scenes->loadScene("Start"));
    std::vector<std::pair<std::string, int>> calls;
    scenes->addSceneLoadedListener([&](const std::string& name, int index) { calls.emplace_back(name, index); });

    const auto load = scenes->loadSceneAsync("Squad");
    std::vector<float> progress;
    size_t framesWithOldScene = 0;
    // The loop is written out here, where finish() would do for progress alone, because the world
    // has to be looked at in the same frame as each sample.
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        progress.push_back(load->progress());
        // Adds 1 for a frame in which the old scene's rock is there and the new scene's Alpha is
        // not. A half-swapped world adds 0 and makes the total fall short of the number of
        // samples.
        framesWithOldScene += world->findPath("Ground/Rock") != nullptr && world->findPath("Alpha") == nullptr;
        world->stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(load->error(), nullptr);
    EXPECT_EQ(load->progress(), 1.0f);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(framesWithOldScene, progress.size());  // nothing changed until it was done
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // A value of 1 is reserved for a finished load, so code polling progress() does not see it
    // early.
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_EQ(dump(*world), synchronous);
    // The listener must fire once for the background load, with the same name and index as for a
    // direct one.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{{"Squad", 2}}));
}

TEST_F(SceneTest, FailedBackgroundLoadLeavesTheWorld) {
    TempDir dir;
    ASSERT_TRUE(scenes->loadScene("Start"));
    const std::string before = dump(*world);
    const auto file = dir.write("bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // The first file exists and fails on its content, and the second does not exist. Both must end
    // the same way for the caller.
    for (const std::string& scene : {file.string(), std::string("Nowhere")}) {
        SCOPED_TRACE(scene);
        const auto load = scenes->loadSceneAsync(scene);
        ASSERT_TRUE(finish(*load));
        ASSERT_NE(load->error(), nullptr);
        // A failed load counts as done and reports full progress, so callers have to look at
        // error() to tell it from a success.
        EXPECT_EQ(load->progress(), 1.0f);
        EXPECT_EQ(dump(*world), before);
        EXPECT_EQ(scenes->activeSceneName(), "Start");
    }
    const auto load = scenes->loadSceneAsync(file.string());
    ASSERT_TRUE(finish(*load));
    EXPECT_EQ(load->error()->component, "Nope");
    EXPECT_EQ(load->error()->objectPath, "A");
}

TEST_F(SceneTest, ADirectLoadDropsTheBackgroundLoadsStillPending) {
    ASSERT_TRUE(scenes->loadScene("Start"));
    const auto stale = scenes->loadSceneAsync("Squad");
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/Order.json").string()));
    const std::string direct = scenes->activeSceneName();
    // Checked before any frame is stepped: the direct load itself must settle the pending one, so
    // code waiting on the handle does not wait for good.
    ASSERT_TRUE(stale->isDone()) << "the direct load settles what was pending";
    EXPECT_TRUE(stale->dropped());
    ASSERT_NE(stale->error(), nullptr);
    EXPECT_NE(stale->error()->reason.find("dropped"), std::string::npos) << stale->error()->reason;
    // Gives the dropped load 20 frames in which to turn up. Without them the name check would pass
    // simply because nothing had had the chance to replace the scene.
    for (int i = 0; i < 20; ++i) {
        world->stepFrames(1);
    }
    EXPECT_EQ(scenes->activeSceneName(), direct) << "the stale load must never replace the direct one";
    EXPECT_EQ(world->findPath("Alpha"), nullptr);

    // A background load asked for after the direct one is not touched by it.
    const auto fresh = scenes->loadSceneAsync("Squad");
    ASSERT_TRUE(finish(*fresh));
    EXPECT_FALSE(fresh->dropped());
    EXPECT_EQ(fresh->error(), nullptr);
    EXPECT_EQ(scenes->activeSceneName(), "Squad");
}

TEST_F(SceneTest, AHookMayLoadAScene) {
    ASSERT_TRUE(scenes->loadScene((kFixtures / "scenes/Order.json").string()));
    GameObject& button = world->createObject("Button");
    button.addComponent<Loader>()->scene = "Start";
    // One frame is enough: update() asks for the load, and by the end of the step the old scene is
    // gone, including the Button whose hook made the call. The world must cope with its objects
    // being replaced while it is running their hooks.
    world->stepFrames(1);
    EXPECT_EQ(scenes->activeSceneName(), "Start");
    EXPECT_EQ(world->findPath("Button"), nullptr);
    EXPECT_EQ(world->findPath("First"), nullptr);
    EXPECT_NE(world->findPath("Ground/Rock"), nullptr);
    // Start holds Camera, Ground and Ground/Rock. A larger count would mean that part of Order or
    // the Button was left over.
    EXPECT_EQ(countObjects(*world), 3u);
}

}  // namespace
