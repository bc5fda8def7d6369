/*
 * Checks how the effect pools take their scene values, resolve effect types by name and hand out
 * objects. The fixture adds the pool component to an inactive object, so a test can set templates
 * and limits before it activates the pools. From then on a request creates objects up to the
 * type's maximum, reuses idle ones after that, and yields null when it has nothing to give.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "game/player/Poolmanager.h"
#include "tests/game/player/RifleFixture.h"

namespace game {
namespace {

class PoolTest : public testing::RifleFixture {
protected:
    PoolTest() {
        engine::GameObject& object = world.createObject("Pools");
        object.setActive(false);
        pools = object.addComponent<Poolmanager>();
    }
    bool set(const char* field, engine::ValueList values) {
        // The field must be a registered name, since the lookup result is used unchecked. The
        // result is false when the field refuses the value, as with a list that is too long.
        return pools->type().findField(field)->set(*pools, engine::Value(std::move(values)));
    }
    Poolmanager* pools = nullptr;
};

TEST_F(PoolTest, SceneValuesFillThePoolsByEffectType) {
    ASSERT_TRUE(set("Allbulletobjects", {engine::Value("RifleBullet"), engine::Value(""), engine::Value("HitEffect")}));
    // A list shorter than the pools fills them from the front: pool 0 gets 4 and pool 2 keeps its
    // default of 10.
    ASSERT_TRUE(set("Maximumvalue", {engine::Value(4)}));
    EXPECT_EQ(pools->Allbulletobjects[0].Objecttoinstantiate, "RifleBullet");
    EXPECT_EQ(pools->Allbulletobjects[0].Maximumvalue, 4);
    EXPECT_EQ(pools->Allbulletobjects[2].Objecttoinstantiate, "HitEffect");
    EXPECT_EQ(pools->Allbulletobjects[2].Maximumvalue, 10) << "the default where the scene says nothing";
    EXPECT_FALSE(set("Allbulletobjects", engine::ValueList(21, engine::Value("RifleBullet")))) << "only twenty types";

    // The types by name, as scene files and the console write them.
    const engine::EnumInfo& types = engine::EnumTraits<Poolmanager::EffectType>::info();
    EXPECT_EQ(types.entries.size(), 20u);
    // The pairs sample both ends of the range, 0 and 19, and two places between, so an entry
    // missing or out of order shifts at least one number.
    for (const auto& [name, value] : {std::pair{"Riflebullets", 0}, std::pair{"Machinebullet", 8},
                                       std::pair{"hiteffect", 13}, std::pair{"Rocket_mobile", 19}}) {
        int32_t parsed = -1;
        EXPECT_TRUE(types.valueOf(name, parsed));
        EXPECT_EQ(parsed, value) << name;
    }

    pools->gameObject().setActive(true);
    EXPECT_EQ(Poolmanager::Obj.get(), pools);
    // The lookup also records its result in CurrentEffectType, which the next check reads.
    EXPECT_EQ(pools->GetEffectIndex(Poolmanager::EffectType::hiteffect), 13);
    EXPECT_EQ(pools->CurrentEffectType, 13);
}

TEST_F(PoolTest, APoolGrowsToItsMaximumThenReusesIdleObjects) {
    auto& rifleBullets = pools->Allbulletobjects[0];
    rifleBullets.Objecttoinstantiate = "RifleBullet";
    rifleBullets.Maximumvalue = 3;
    pools->gameObject().setActive(true);

    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* bullet = pools->GetPoolobject(0);
        ASSERT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->activeSelf());
        made.push_back(bullet);
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_EQ(pools->GetPoolobject(0), nullptr) << "all three in use";
    EXPECT_EQ(objectsNamed("RifleBullet").size(), 3u);

    // Being inactive is what marks an object as idle, so this alone makes it available again.
    made[1]->setActive(false);
    EXPECT_EQ(pools->GetPoolobject(0), made[1]);
    EXPECT_TRUE(made[1]->activeSelf());

    // A pooled object destroyed by someone else makes room for a new one.
    world.destroyImmediate(*made[2]);
    // One of the three was destroyed and the other two are active, so this must be a new object;
    // two survivors and one new make three again.
    engine::GameObject* fresh = pools->GetPoolobject(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(objectsNamed("RifleBullet").size(), 3u);

    EXPECT_EQ(pools->GetPoolobject(1), nullptr) << "a type without a template";
    // With twenty types the valid indices are 0 to 19, and these two calls sit just outside either
    // end.
    EXPECT_EQ(pools->GetPoolobject(-1), nullptr);
    EXPECT_EQ(pools->GetPoolobject(20), nullptr);
}

}  // namespace
}  // namespace game
