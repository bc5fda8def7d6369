// The reward pop-ups and the cross-promotion end to end: the `ridgeshot` executable serves
// tests/fixtures/popups on its own loopback config host and runs content/scripts/reward-popups.txt against it:
// the menu advert's timing and link, level 2's gift box through coins added (skipped and watched doubling, no
// second payment), level 3's watch-to-unlock into the gun shop, and the back key's exit pop-up.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

TEST(RewardPopUpsScript, GiftsRiflesAndAdvertsOfALaunchAgainstTheServedDocuments) {
    const testsupport::TempFolder scratch("ridgeshot-reward-popups");
    const testsupport::GameRun run = testsupport::runGame(
        scratch.path(), {"--headless", "--data-dir", (scratch.path() / "data").string(), "--serve-config",
                         RIDGESHOT_FIXTURES_DIR "/popups", "--script",
                         RIDGESHOT_CONTENT_DIR "/scripts/reward-popups.txt"});
    EXPECT_EQ(run.code, 0) << run.err << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos);
}

}  // namespace
