#include <gtest/gtest.h>

#include <string>

#include "game/state/StoreManager.h"
#include "game/state/UpdateMyCoins.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

class StoreCoinLabelTest : public testing::StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
    }

    // A coin label as a scene builds it: the label object with its text, and the counter pointing at it.
    UpdateMyCoins& makeLabel(const char* name = "Coins") {
        engine::GameObject& object = world.createObject(name);
        text_ = object.addComponent<engine::Text>();
        text_->text = "-";
        object.setActive(false);
        auto* label = object.addComponent<UpdateMyCoins>();
        label->CoinsTxt = text_;
        object.setActive(true);
        return *label;
    }

    engine::Text* text_ = nullptr;
};

TEST_F(StoreCoinLabelTest, ShowsTheBalanceOnItsFirstFrameAndWhenEnabled) {
    StoreManager::SET_COINS(1250);
    UpdateMyCoins& label = makeLabel();
    EXPECT_EQ(text_->text, "1250");
    StoreManager::SET_COINS(1300);  // a welcome gift paid before the first frame
    world.stepFrames(1);
    EXPECT_EQ(text_->text, "1300");

    label.setEnabled(false);
    StoreManager::SET_COINS(80);  // changed elsewhere, e.g. a reward on another page
    label.setEnabled(true);
    EXPECT_EQ(text_->text, "80");
}

TEST_F(StoreCoinLabelTest, CoinChangesRefreshEveryLabel) {
    StoreManager::SET_COINS(900);
    makeLabel("Old");
    engine::Text* oldText = text_;
    UpdateMyCoins& newest = makeLabel("New");
    EXPECT_EQ(UpdateMyCoins::Obj.get(), &newest);

    ASSERT_TRUE(StoreManager::CHECK_AND_DEDUCTCOINS(300));
    EXPECT_EQ(text_->text, "600");
    EXPECT_EQ(oldText->text, "600") << "the label of a page under the store follows purchases too";

    text_->text = "stale";
    ASSERT_FALSE(StoreManager::CHECK_AND_DEDUCTCOINS(601));
    EXPECT_EQ(text_->text, "stale") << "a refused purchase changes nothing";

    StoreManager::ADDCOINS(500);  // a reward
    EXPECT_EQ(oldText->text, "1100");
    EXPECT_EQ(text_->text, "1100");
}

TEST_F(StoreCoinLabelTest, PurchaseWithoutALabelStillDeducts) {
    StoreManager::SET_COINS(100);
    engine::GameObject& object = world.createObject("Coins");
    object.addComponent<UpdateMyCoins>();
    world.destroyImmediate(object);
    EXPECT_EQ(UpdateMyCoins::Obj.get(), nullptr) << "a destroyed label is not refreshed";

    EXPECT_TRUE(StoreManager::CHECK_AND_DEDUCTCOINS(40));
    EXPECT_EQ(StoreManager::GET_COINS(), 60);
}

TEST_F(StoreCoinLabelTest, NoLabelOrADestroyedOneIsSkipped) {
    auto* label = world.createObject("Counter").addComponent<UpdateMyCoins>();
    label->UpdateCoins();  // no text set: nothing to do
    auto* text = world.createObject("Text").addComponent<engine::Text>();
    label->CoinsTxt = text;
    world.destroy(text->gameObject());
    world.stepFrames(1);
    StoreManager::SET_COINS(5);
    label->UpdateCoins();  // the text is gone: nothing to write into, nothing to crash on
    EXPECT_FALSE(label->CoinsTxt);
}

}  // namespace
}  // namespace game
