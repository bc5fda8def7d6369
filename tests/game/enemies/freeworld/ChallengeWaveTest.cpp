// A wave-based challenge level: the waves come one after another as each is wiped out, the counter shows the
// new wave's target, the "Next Wave..." banner goes by itself, and the last wave ends with the final bullet. A
// level whose wave list is empty logs it and sends nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/ChallengeWave.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/freeworld/ModesFixture.h"

namespace game::testing {
namespace {

// Works on the waves by number, counted from 1 as in their object names, and clears one by killing
// the agents found below it. No test calls for the next wave after a kill; the last death in a
// wave has to bring it.
class ChallengeWaveTest : public ModesFixture {
protected:
    engine::GameObject& wave(int number) { return object(std::string(kWaves) + "/Wave " + std::to_string(number)); }
    void clearWave(int number) {
        for (AIHealth* agent : agentsUnder(std::string(kWaves) + "/Wave " + std::to_string(number))) {
            shootDead(*agent);
        }
    }
    bool bannerShown() { return object("HUD/WaveMessageBar").activeSelf(); }
};

TEST_F(ChallengeWaveTest, OnlyTheFirstWaveComesOnTheFirstFrame) {
    loadChallenge(1);
    // Obj and WaveCount are statics, so they must point to and count for the level just loaded.
    EXPECT_EQ(ChallengeWave::Obj.get(), object(kWaves).getComponent<ChallengeWave>());
    EXPECT_EQ(ChallengeWave::WaveCount, 1);
    EXPECT_TRUE(engine::Log::contains("WaveCount:==1"));
    EXPECT_TRUE(wave(1).activeSelf());
    EXPECT_FALSE(wave(2).activeSelf());
    EXPECT_FALSE(wave(3).activeSelf());
    // Waves that have not been sent have no agents yet, so only the first wave's two are found and
    // the target is 2, not 6.
    EXPECT_EQ(agentsUnder(kWaves).size(), 2u);
    EXPECT_EQ(UIcontrol::Leveltarget, 2);
    EXPECT_EQ(counter(), "0 / 2");
}

TEST_F(ChallengeWaveTest, ThreeWavesShowTheBannerTwiceAndEndWithTheFinalBullet) {
    loadChallenge(1);
    for (int cleared = 1; cleared <= 2; ++cleared) {
        SCOPED_TRACE(::testing::Message() << "wave " << cleared << " cleared");
        clearWave(cleared);
        EXPECT_EQ(ChallengeWave::WaveCount, cleared + 1);
        EXPECT_TRUE(wave(cleared + 1).activeSelf());
        // The kills go back to zero and the target is counted anew with each wave. If they ran on,
        // the counter would read 2 / 4 after the first wave.
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
        EXPECT_EQ(UIcontrol::Leveltarget, 2) << "the new wave's two agents only";
        EXPECT_EQ(counter(), "0 / 2") << "the counter shows the new wave, not the cleared one's 2 / 2";
        EXPECT_TRUE(bannerShown());
        EXPECT_EQ(object("HUD/WaveMessageBar/Text").getComponent<engine::Text>()->text, "Next Wave...");
        EXPECT_FALSE(player().Finalbulletnow);
        // The wait also leaves the banner hidden for the next pass, so that the check there sees
        // it shown again and not still up from before.
        world.stepSeconds(2.2f);
        EXPECT_FALSE(bannerShown()) << "the banner hides itself after about 2 s";
    }
    clearWave(3);
    // With no wave left the count stays at 3 and the kills are not reset: 2 of 2 reaches the
    // target, and that starts the final bullet.
    EXPECT_EQ(ChallengeWave::WaveCount, 3);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
    EXPECT_TRUE(engine::Log::contains("Enable Final bullet now 3333333"));
    EXPECT_TRUE(player().Finalbulletnow);
}

TEST_F(ChallengeWaveTest, NoWaveIsSentPastTheLastOrFromAnEmptyList) {
    loadChallenge(1);
    auto& waves = *object(kWaves).getComponent<ChallengeWave>();
    // The first wave went out on the first frame, so two calls send the remaining two, with nobody
    // killed in between.
    waves.ActivateNewWave();
    waves.ActivateNewWave();
    EXPECT_EQ(ChallengeWave::WaveCount, 3);
    // Kept for comparison: a call past the last wave must leave the target as it was, not clear it
    // for a wave that never comes.
    const int target = UIcontrol::Leveltarget;
    waves.ActivateNewWave();
    EXPECT_EQ(ChallengeWave::WaveCount, 3);
    EXPECT_EQ(UIcontrol::Leveltarget, target);
    EXPECT_TRUE(engine::Log::contains("all 3 waves have been sent"));

    loadChallenge(2);
    EXPECT_TRUE(engine::Log::contains("LevelSetup/Level2_Challenge: no waves to send"));
    // The count stood at 3 in the level before, so the load has to bring it back to zero even
    // though no wave is sent.
    EXPECT_EQ(ChallengeWave::WaveCount, 0);
    // A call by hand on the empty list changes nothing either; the count does not move on to a
    // wave that is not there.
    object("LevelSetup/Level2_Challenge").getComponent<ChallengeWave>()->ActivateNewWave();
    EXPECT_EQ(ChallengeWave::WaveCount, 0);
}

}  // namespace
}  // namespace game::testing
