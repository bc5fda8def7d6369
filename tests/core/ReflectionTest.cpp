/*
 * Registers a small component with the reflection registry and checks that its fields, operations
 * and statics can be reached by name alone. Values travel as Value objects: they are written
 * through a field, operation or static entry, converted to the C++ type behind it, then read back
 * and compared as formatted text. The tests share one registration and the C++ statics of Rifle,
 * while each test gets its own World and objects. A test that changes a static therefore changes
 * it for later tests too.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// TeamBattle is 5, not 2, so an enumerator's number and its place in the list differ.
enum class Mode { Career = 0, Challenge = 1, TeamBattle = 5 };

}  // namespace

// The specialisation has to stand outside the unnamed namespace, because that namespace does not
// enclose engine, and before the registration of Rifle::mode that relies on it.
template <>
struct engine::EnumTraits<Mode> {
    static const EnumInfo& info() {
        static const EnumInfo e{"Mode", {{"Career", 0}, {"Challenge", 1}, {"TeamBattle", 5}}};
        return e;
    }
};

namespace {

class Rifle : public Component {
public:
    int32_t clip = 10;
    float damage = 2.5f;
    std::string label = "M4";
    Vec3 offset{0, 1, 0};
    Mode mode = Mode::Career;
    std::vector<int32_t> counts;
    Ref<GameObject> muzzle;

    static int32_t Coins;
    static std::string Levelname;
    static Ref<Rifle> myScript;

    int32_t Reload(int32_t rounds) {
        clip += rounds;
        return clip;
    }
    static float Half(float v) { return v / 2.0f; }
};

// These starting values, with the null myScript, are what resetStatics() must bring back.
int32_t Rifle::Coins = 500;
std::string Rifle::Levelname = "Menu";
Ref<Rifle> Rifle::myScript;

class ReflectionTest : public testing::Test {
protected:
    // Runs once, before the first test of the suite, so the registration precedes every change the
    // tests make to the statics.
    static void SetUpTestSuite() {
        Registry::instance()
            .define<Rifle>("Rifle")
            .field("clip", &Rifle::clip)
            .field("damage", &Rifle::damage)
            .field("label", &Rifle::label)
            .field("offset", &Rifle::offset)
            .field("mode", &Rifle::mode)
            .field("counts", &Rifle::counts)
            .field("muzzle", &Rifle::muzzle)
            .op("Reload", &Rifle::Reload)
            .staticOp("Half", &Rifle::Half)
            .staticField("Coins", &Rifle::Coins)
            .staticField("Levelname", &Rifle::Levelname)
            .staticField("myScript", &Rifle::myScript);
    }
    World world;
};

}  // namespace

TEST_F(ReflectionTest, FieldsReadAndWriteByName) {
    GameObject& obj = world.createObject("Gun");
    auto* rifle = obj.addComponent<Rifle>();
    const TypeInfo* type = Registry::instance().find("Rifle");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(&rifle->type(), type);

    struct Case {
        const char* field;
        Value in;
        const char* printed;
    };
    // The rows run in order on one rifle. The last row for clip leaves 3 and the last for mode
    // leaves Challenge, which the checks after the loop depend on.
    const Case cases[] = {
        {"clip", Value(7), "7"},
        {"clip", Value(3.0f), "3"},  // a whole float fits an int
        {"damage", Value(4), "4"},
        {"damage", Value(0.35f), "0.35"},
        {"label", Value("AK 47"), "\"AK 47\""},
        {"offset", Value(Vec3(1, 2.5f, -3)), "(1, 2.5, -3)"},
        {"mode", Value("TeamBattle"), "TeamBattle"},
        {"mode", Value(1), "Challenge"},
        {"counts", Value(ValueList{Value(1), Value(2)}), "[1, 2]"},
        {"muzzle", Value(&obj), "Gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* f = type->findField(c.field);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->set(*rifle, c.in));
        EXPECT_EQ(formatValue(f->get(*rifle)), c.printed);
    }
    EXPECT_EQ(rifle->mode, Mode::Challenge);

    // Values that do not fit are refused and leave the field alone.
    EXPECT_FALSE(type->findField("clip")->set(*rifle, Value(2.5f)));
    EXPECT_FALSE(type->findField("clip")->set(*rifle, Value("many")));
    EXPECT_FALSE(type->findField("mode")->set(*rifle, Value("Nope")));
    // Still the 3 from the table: 2.5 was refused, not cut to 2.
    EXPECT_EQ(rifle->clip, 3);
    EXPECT_EQ(type->findField("nothing"), nullptr);
}

TEST_F(ReflectionTest, OperationsTakeArgumentsAndReturnValues) {
    auto* rifle = world.createObject("Gun").addComponent<Rifle>();
    Value result;
    // The clip starts at 10, so five rounds give 15.
    EXPECT_TRUE(rifle->callOperation("Reload", {Value(5)}, &result));
    EXPECT_EQ(formatValue(result), "15");
    EXPECT_FALSE(rifle->callOperation("Reload", {}, &result)) << "a missing argument is refused";
    EXPECT_FALSE(rifle->callOperation("Reload", {Value("x")}, &result));
    // Another run of Reload would have changed the clip, so a refused call never reached the
    // method.
    EXPECT_EQ(rifle->clip, 15);

    const OperationInfo* half = Registry::instance().find("Rifle")->findOperation("Half");
    ASSERT_NE(half, nullptr);
    std::string error;
    // A static operation needs no object, hence the null target.
    ASSERT_TRUE(half->call(nullptr, {Value(3.0f)}, result, error)) << error;
    EXPECT_EQ(formatValue(result), "1.5");
}

TEST_F(ReflectionTest, ResetStaticsRestoresInitialValues) {
    Rifle::Coins = 20;
    Rifle::Levelname = "NIGHT_SCENE1";
    auto* rifle = world.createObject("Gun").addComponent<Rifle>();
    Rifle::myScript = rifle;
    const StaticInfo* coins = Registry::instance().findStatic("Rifle.Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(formatValue(coins->get()), "20");
    // A component reference prints the name of its game object.
    EXPECT_EQ(formatValue(Registry::instance().findStatic("Rifle.myScript")->get()), "Gun");
    ASSERT_TRUE(coins->set(Value(99)));
    EXPECT_EQ(Rifle::Coins, 99);

    resetStatics();
    EXPECT_EQ(Rifle::Coins, 500);
    EXPECT_EQ(Rifle::Levelname, "Menu");
    EXPECT_FALSE(Rifle::myScript);
    EXPECT_EQ(Registry::instance().findStatic("Rifle.Missing"), nullptr);
}

TEST_F(ReflectionTest, StaticReferenceReadsNullAfterItsTargetIsDestroyed) {
    auto* rifle = world.createObject("Gun").addComponent<Rifle>();
    Rifle::myScript = rifle;
    // The reference is checked after a further frame, and rifle itself must not be used from here
    // on.
    world.destroy(rifle->gameObject());
    world.stepFrames(1);
    EXPECT_FALSE(Rifle::myScript);
    EXPECT_EQ(formatValue(Registry::instance().findStatic("Rifle.myScript")->get()), "null");
}
