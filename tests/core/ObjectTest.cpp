/*
 * Checks how a World runs and ends the lives of its objects and components, and how references,
 * messages, copies, paths and poses behave meanwhile. The hook tests let Recorder components
 * append to the shared list gEvents, step the world by hand and compare the list with the exact
 * sequence expected, so the list has to be emptied between phases. Message and copy tests use
 * Counter and Holder, which the fixture registers by name before the first test runs. The last two
 * tests compare the world matrix a transform hands out with one composed afresh from local poses
 * after each move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

// The events without physics steps, whose number depends on how the frames fall against the 0.02 s step.
std::vector<std::string> framesOnly() {
    std::vector<std::string> out;
    for (const auto& e : gEvents) {
        // Matches the hook part of the entry, so "r:fixed" is dropped whatever the label in front
        // of it.
        if (e.find(":fixed") == std::string::npos) {
            out.push_back(e);
        }
    }
    return out;
}

// Records every hook it receives as "name:hook".
class Recorder : public Component {
public:
    // Awake and enable run inside addComponent on an active object, so a label assigned afterwards
    // shows only in later events. A subclass that needs its own label from the start sets it in
    // its constructor.
    std::string label = "r";
    void awake() override { gEvents.push_back(label + ":awake"); }
    void onEnable() override { gEvents.push_back(label + ":enable"); }
    void start() override { gEvents.push_back(label + ":start"); }
    void fixedUpdate() override { gEvents.push_back(label + ":fixed"); }
    void update() override { gEvents.push_back(label + ":update"); }
    void lateUpdate() override { gEvents.push_back(label + ":late"); }
    void onDisable() override { gEvents.push_back(label + ":disable"); }
    void onDestroy() override { gEvents.push_back(label + ":destroy"); }
};

// Only a frame update, to check that the other lists stay empty of it.
class Counter : public Component {
public:
    // Each field is the trace of one entry point: the frame update, the message without an
    // argument and the message with one.
    int updates = 0;
    int hits = 0;
    int lastDamage = 0;
    void update() override { ++updates; }
    void Hit() { ++hits; }
    void Damage(int amount) { lastDamage = amount; }
};

// Holds references in the three shapes a copy has to redirect: to an object, to a component, and
// in a list.
class Holder : public Component {
public:
    Ref<GameObject> target;
    Ref<Counter> counter;
    std::vector<Ref<GameObject>> many;
};

class ObjectTest : public testing::Test {
protected:
    // Runs once for the whole suite. The strings given to op() are the names the message test
    // sends, so renaming one there without the other makes sendMessage find no receiver.
    static void SetUpTestSuite() {
        registerCoreTypes();
        Registry::instance().define<Counter>("Counter").op("Hit", &Counter::Hit).op("Damage", &Counter::Damage);
        Registry::instance()
            .define<Holder>("Holder")
            .field("target", &Holder::target)
            .field("counter", &Holder::counter)
            .field("many", &Holder::many);
    }
    // Each test gets a new fixture and so a new world, but the event list is global and would
    // carry entries over from the test before.
    void SetUp() override { gEvents.clear(); }
    World world;
};

}  // namespace

TEST_F(ObjectTest, HooksRunInOrderAcrossALife) {
    GameObject& obj = world.createObject("A");
    obj.addComponent<Recorder>();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:awake", "r:enable"}));
    gEvents.clear();

    // 1/60 s frames with a 0.02 s physics step: the first frame has no step, the second has one.
    world.step(1.0f / 60.0f);
    // Start is held back until the first frame and comes directly before the first update, while
    // awake and enable already ran inside addComponent.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:start", "r:update", "r:late"}));
    gEvents.clear();
    world.step(1.0f / 60.0f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:fixed", "r:update", "r:late"}));
    gEvents.clear();

    world.destroy(obj);
    EXPECT_TRUE(gEvents.empty()) << "destruction waits for the end of the frame";
    world.step(1.0f / 60.0f);
    // The doomed object still gets its whole last frame, then disable before destroy. The physics
    // step falls due because two frames make 0.0333 s, of which one step used 0.02; the remaining
    // 0.0133 plus 0.0167 is 0.03, enough for one more.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:fixed", "r:update", "r:late", "r:disable", "r:destroy"}));
}

TEST_F(ObjectTest, AwakeWaitsForTheObjectToBecomeActive) {
    GameObject& parent = world.createObject("Parent");
    parent.setActive(false);
    GameObject& child = world.createObject("Child", &parent);
    child.addComponent<Recorder>();
    EXPECT_TRUE(gEvents.empty());
    // The child's own switch stays on; only the parent above it makes it inactive in the
    // hierarchy.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // Both hooks run inside setActive on the parent, without waiting for a frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:awake", "r:enable"}));
    EXPECT_TRUE(child.activeInHierarchy());

    gEvents.clear();
    parent.setActive(false);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:disable"}));
    gEvents.clear();
    world.stepFrames(3);
    EXPECT_TRUE(gEvents.empty()) << "an inactive object gets no frame hooks";

    // Re-activation enables again but never repeats awake or start.
    parent.setActive(true);
    world.stepFrames(1);
    // Start shows up here because the parent was switched off before any frame had run, so it was
    // still owed. Awake had already run and must be absent.
    EXPECT_EQ(framesOnly(), (std::vector<std::string>{"r:enable", "r:start", "r:update", "r:late"}));
}

TEST_F(ObjectTest, DisabledComponentSkipsHooksAndStartWaitsForEnable) {
    GameObject& obj = world.createObject("A");
    auto* r = obj.addComponent<Recorder>();
    // Disabling takes effect inside the call, before any frame, so the two frames that follow add
    // nothing and start stays owed.
    r->setEnabled(false);
    world.stepFrames(2);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:awake", "r:enable", "r:disable"}));
    gEvents.clear();
    r->setEnabled(true);
    world.step(1.0f / 60.0f);
    // Awake is not repeated; the owed start comes in the first frame after enabling, ahead of
    // update.
    EXPECT_EQ(framesOnly(), (std::vector<std::string>{"r:enable", "r:start", "r:update", "r:late"}));
}

TEST_F(ObjectTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class LateRecorder : public Recorder {
    public:
        // Set in the constructor because awake records the label before addComponent returns; set
        // later, the first entries would read "r:awake" and "r:enable".
        LateRecorder() { label = "late"; }
    };
    class Spawner : public Component {
    public:
        void update() override {
            // Update runs every frame, so without this flag each frame would add another recorder.
            if (!spawned) {
                spawned = true;
                gameObject().addComponent<LateRecorder>();
            }
        }
        bool spawned = false;
    };
    GameObject& obj = world.createObject("A");
    obj.addComponent<Spawner>();
    world.step(1.0f / 60.0f);
    // Awake and enable at once; no frame hook before its start, which comes with the next frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late:awake", "late:enable"}));
    gEvents.clear();
    world.step(1.0f / 60.0f);
    // Two frames of 1/60 s reach past 0.02 s, so a physics step falls into this one. Start at the
    // front therefore shows that it also comes before a first fixedUpdate.
    EXPECT_EQ(gEvents.front(), "late:start");
}

TEST_F(ObjectTest, ReferencesReadNullOnceTheTargetIsDestroyed) {
    GameObject& obj = world.createObject("A");
    GameObject& child = world.createObject("Child", &obj);
    auto* counter = child.addComponent<Counter>();
    // All three references are taken before the destroy call, to an object, its child and the
    // child's component, though only the parent is destroyed by name.
    Ref<GameObject> objRef = &obj;
    Ref<GameObject> childRef = &child;
    Ref<Counter> counterRef = counter;

    world.destroy(obj);
    EXPECT_TRUE(objRef) << "still there until the end of the frame";
    // Between the call and the end of the frame the object can still be used, and this flag is how
    // a caller can tell that it is going.
    EXPECT_TRUE(obj.destroyPending());
    world.step(1.0f / 60.0f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(counterRef.get(), nullptr);
    // The object was the only root, so the root list must have let go of it as well.
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
    GameObject& obj = world.createObject("A");
    auto* r = obj.addComponent<Recorder>();
    Ref<Recorder> ref = r;
    world.destroy(*r);
    world.step(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(obj.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(gEvents.back(), "r:destroy");
    // A transform goes only with its object.
    world.destroy(obj.transform());
    // A removal would happen only at the end of a frame, so the transform is checked after a step,
    // when a request that was accepted would have shown.
    world.step(1.0f / 60.0f);
    EXPECT_NE(obj.getComponent<Transform>(), nullptr);
}

TEST_F(ObjectTest, MessagesReachOneObjectOrItsAncestors) {
    GameObject& root = world.createObject("Root");
    GameObject& mid = world.createObject("Mid", &root);
    GameObject& leaf = world.createObject("Leaf", &mid);
    auto* rootCounter = root.addComponent<Counter>();
    auto* midCounter = mid.addComponent<Counter>();
    auto* leafCounter = leaf.addComponent<Counter>();
    auto* leafCounter2 = leaf.addComponent<Counter>();

    // The result counts the components that received the message, not the objects: the leaf
    // carries two Counters, so one send gives 2.
    EXPECT_EQ(leaf.sendMessage("Hit"), 2);
    EXPECT_EQ(leafCounter->hits, 1);
    EXPECT_EQ(leafCounter2->hits, 1);
    EXPECT_EQ(midCounter->hits, 0);

    // Two Counters on the leaf, one on the middle and one on the root make 4; the walk starts at
    // the object itself.
    EXPECT_EQ(leaf.sendMessageUpwards("Damage", Value(7)), 4);
    EXPECT_EQ(rootCounter->lastDamage, 7);
    EXPECT_EQ(midCounter->lastDamage, 7);

    EXPECT_EQ(leaf.sendMessage("NoSuchThing"), 0) << "no receiver is no error";
    mid.setActive(false);
    // Switching off the middle also makes the leaf below it inactive, which leaves the root's
    // Counter as the one receiver. Its count goes from 0 to 1, since the first "Hit" went to the
    // leaf alone.
    EXPECT_EQ(leaf.sendMessageUpwards("Hit"), 1) << "inactive objects receive nothing";
    EXPECT_EQ(rootCounter->hits, 1);
}

TEST_F(ObjectTest, InstantiatePointsReferencesIntoTheCopy) {
    GameObject& outside = world.createObject("Outside");
    GameObject& original = world.createObject("Enemy");
    GameObject& gun = world.createObject("Gun", &original);
    auto* gunCounter = gun.addComponent<Counter>();
    auto* holder = original.addComponent<Holder>();
    holder->target = &gun;
    holder->counter = gunCounter;
    // One entry points into the tree to be copied and one out of it, so a single list shows both
    // rules.
    holder->many = {Ref<GameObject>(&gun), Ref<GameObject>(&outside)};
    original.transform().setLocalPosition({1, 2, 3});
    gun.setLayer(10);
    gun.setTag("Head");

    GameObject& copy = world.instantiate(original, {5, 0, 0}, math::identity());
    auto* copyHolder = copy.getComponent<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    GameObject* copyGun = copy.findChild("Gun");
    ASSERT_NE(copyGun, nullptr);
    // Without this check the comparisons below would also pass if the copy had been given the
    // original gun.
    EXPECT_NE(copyGun, &gun);
    EXPECT_EQ(copyHolder->target.get(), copyGun);
    EXPECT_EQ(copyHolder->counter.get(), copyGun->getComponent<Counter>());
    EXPECT_EQ(copyHolder->many[0].get(), copyGun);
    EXPECT_EQ(copyHolder->many[1].get(), &outside) << "references out of the tree stay as they were";
    EXPECT_EQ(copyGun->layer(), 10);
    EXPECT_EQ(copyGun->tag(), "Head");
    // The original stands at x = 1, so 5 can only come from the position passed to instantiate.
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
    EXPECT_EQ(holder->target.get(), &gun) << "the original is untouched";
}

TEST_F(ObjectTest, InactiveOriginalGivesAnInactiveCopyThatAwakesOnActivation) {
    GameObject& original = world.createObject("Template");
    original.addComponent<Recorder>()->label = "t";
    original.setActive(false);
    // Drops what the original recorded while it was active and when it was switched off; from here
    // on an entry can only come from the copy.
    gEvents.clear();
    GameObject& copy = world.instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(gEvents.empty());
    copy.setActive(true);
    // The label "t" was set on the original after it was added, so seeing it here shows that the
    // copy took over the field's value before its awake ran.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"t:awake", "t:enable"}));
}

TEST_F(ObjectTest, ParentingKeepsTheWorldPoseAndPathsFindObjects) {
    GameObject& a = world.createObject("A");
    a.transform().setPosition({10, 0, 0});
    a.transform().setEulerAngles({0, 90, 0});
    GameObject& b = world.createObject("B");
    b.transform().setPosition({10, 0, 5});
    // Called without a flag, setParent keeps the world pose and rewrites the local one.
    b.setParent(&a);
    EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
    // B sits 5 ahead along world +Z, which is A's left (-X local) after A's yaw of 90.
    EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f);
    EXPECT_EQ(world.findPath("A/B"), &b);
    EXPECT_EQ(world.findPath("/A/B"), &b);
    EXPECT_EQ(world.findPath("A/C"), nullptr);
    EXPECT_EQ(b.path(), "A/B");
    // A "*" is any one child: the first whose own children carry on the path.
    GameObject& c = world.createObject("C", &a);
    GameObject& head = world.createObject("Head", &c);
    EXPECT_EQ(world.findPath("A/*"), &b);
    // B is tried first but has no Head, so the search has to go back and try C instead of giving
    // up at the first child.
    EXPECT_EQ(world.findPath("A/*/Head"), &head);
    EXPECT_EQ(world.findPath("*/C"), nullptr);  // roots are named
    EXPECT_EQ(world.findPath("A/*/Tail"), nullptr);
    // A cycle is refused.
    a.setParent(&b);
    // B already hangs below A, so the call must leave A a root.
    EXPECT_EQ(a.parent(), nullptr);
}

namespace {

// The world matrix composed from the local poses up the chain, as the definition of where a transform stands.
Mat4 composedWorld(const Transform& t) {
    const Mat4 local = math::trs(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* p = t.parent();
    // The parent's matrix stands on the left, so a point goes through the local pose first and
    // then up the chain. Built from local values alone, the result does not depend on the world
    // matrix the transform remembers.
    return p ? composedWorld(*p) * local : local;
}

void expectSameMatrix(const Mat4& got, const Mat4& want, const std::string& step) {
    // The first index is the column, so column 3 holds the translation and columns 0 to 2 the
    // scaled axes.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << step << " [" << c << "][" << r << "]";
        }
    }
}

}  // namespace

// The world pose a transform hands out is remembered between reads; every kind of move above or at it must show
// in the next read, however the move was made.
TEST_F(ObjectTest, AWorldPoseFollowsEveryMoveAboveIt) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B", &a);
    GameObject& c = world.createObject("C", &b);
    GameObject& other = world.createObject("Other");
    other.transform().setPosition({0, 7, 0});
    c.transform().setLocalPosition({0, 0, 2});
    b.transform().setLocalPosition({1, 0, 0});
    Transform& tc = c.transform();
    // The moves share one tree and build on each other, so their order matters: "the new parent
    // moves" tests something only because the entry before it hung the middle under that parent.
    const struct {
        const char* step;
        void (*move)(GameObject& a, GameObject& b, GameObject& other);
    } moves[] = {
        {"the root moves", [](GameObject& x, GameObject&, GameObject&) { x.transform().setPosition({5, 0, 0}); }},
        {"the root turns", [](GameObject& x, GameObject&, GameObject&) { x.transform().rotate({0, 90, 0}); }},
        {"the root grows", [](GameObject& x, GameObject&, GameObject&) { x.transform().setLocalScale({2, 2, 2}); }},
        {"the middle turns", [](GameObject&, GameObject& y, GameObject&) { y.transform().rotate({30, 0, 0}); }},
        {"the middle changes parent, pose and all",
         [](GameObject&, GameObject& y, GameObject& o) { y.transform().setParent(&o.transform(), false); }},
        {"the new parent moves",
         [](GameObject&, GameObject&, GameObject& o) { o.transform().translate({0, 0, 3}, Space::World); }},
        {"the middle goes back, keeping its world pose",
         [](GameObject& x, GameObject& y, GameObject&) { y.transform().setParent(&x.transform(), true); }},
        {"the old parent moves after it lost the middle",
         [](GameObject&, GameObject&, GameObject& o) { o.transform().setPosition({9, 9, 9}); }},
        {"the world moves the middle to the root directly",
         [](GameObject&, GameObject& y, GameObject&) { y.world().reparent(y, nullptr); }},
    };
    for (const auto& m : moves) {
        (void)tc.position();  // read first, so the move has something remembered to overturn
        (void)tc.rotation();
        m.move(a, b, other);
        // Composed after the move, so it describes the tree as it now stands.
        const Mat4 want = composedWorld(tc);
        expectSameMatrix(tc.localToWorldMatrix(), want, m.step);
        const Vec3 position = tc.position();
        EXPECT_NEAR(math::distance(position, Vec3(want[3])), 0.0f, 1e-4f) << m.step;
        // Column 2 is the local Z axis in world space. It is normalised because the root's scale
        // of 2 makes it twice as long; the scale is the same on all axes, so its direction still
        // matches forward.
        EXPECT_NEAR(math::distance(tc.forward(), math::normalized(Vec3(want[2]))), 0.0f, 1e-4f) << m.step;
    }
}

// Reads at one depth and moves at another, interleaved: whatever part of the tree was read since the last move,
// every cache the move overturns is dropped (a part read only through its child, a part read alone, a part whose
// children were never read).
TEST_F(ObjectTest, AWorldPoseFollowsMovesWhateverWasReadBefore) {
    GameObject& root = world.createObject("Root");
    GameObject& hips = world.createObject("Hips", &root);
    GameObject& chest = world.createObject("Chest", &hips);
    GameObject& head = world.createObject("Head", &chest);
    GameObject& leg = world.createObject("Leg", &hips);
    GameObject* const parts[] = {&root, &hips, &chest, &head, &leg};
    constexpr int kParts = 5;
    for (int i = 0; i < kParts; ++i) {
        // A different offset for each part, z from 0 to 0.4, keeps their local poses apart.
        parts[i]->transform().setLocalPosition({0.0f, 0.5f, 0.1f * static_cast<float>(i)});
    }
    // Read and checked parts repeat every five steps, while step / kParts shifts the moved part by
    // one place each time. Each such pair therefore meets all five moved parts within 25 steps,
    // and 60 steps go through that twice. In step 7, for example, the hips are read (21 % 5 = 1),
    // the root is moved (15 % 5 = 0) and the leg is checked (29 % 5 = 4).
    for (int step = 0; step < 60; ++step) {
        const Transform& read = parts[(step * 3) % kParts]->transform();
        Transform& moved = parts[(step * 2 + step / kParts) % kParts]->transform();
        const Transform& checked = parts[(step * 4 + 1) % kParts]->transform();
        (void)read.localToWorldMatrix();
        // Moves are never undone, so the pose drifts on from step to step and a matrix left over
        // from an earlier step differs from the right one.
        moved.rotate({5.0f, 7.0f, 0.0f});
        moved.translate({0.0f, 0.0f, 0.05f});
        const std::string what = "step " + std::to_string(step) + ": read " + read.gameObject().name() + ", moved " +
                                 moved.gameObject().name() + ", checked " + checked.gameObject().name();
        // This read also fills what the checked part remembers, so the next step starts from a
        // tree in which some poses are remembered and others overturned.
        expectSameMatrix(checked.localToWorldMatrix(), composedWorld(checked), what);
    }
}
