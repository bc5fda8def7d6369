// The gun shop, the store and settings end to end: the `ridgeshot` executable starts at the launch scene on a
// fresh data folder and runs content/scripts/gun-shop.txt, whose `expect` lines check buying assault rifle 3
// with 10,000 coins, the store's 500 coins and congratulations over the shop, settings and back, the level
// starting with the rifle shown, and the volume kept across a menu reload.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(GunShopScript, BuyThePlayAndTheSettingsThroughTheRealMenu) {
    const testsupport::GameRun run = testsupport::runContentScript("gun-shop.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

}  // namespace
