/*
 * Runs the letter-hint shop and the word-hint shop through one shared scenario on the test game
 * screen. The fixture serves both prices first, then a table pairs each shop's show function with
 * the reader of its owned amount, so the same steps and checks run on either. A pack the coins
 * cover is bought, and one they don't cover leads to the coin shop.
 */
#include <gtest/gtest.h>

#include "data/player/DataManager.h"
#include "engine/ui/Label.h"
#include "game/screen/BonusShopDialog.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/screen/WordBonusShopDialog.h"

namespace glyphora {
namespace {

class HintShopsTest : public test::GameScreenTest {
protected:
    HintShopsTest() { ServeAndFetch(R"({"letter_bonus_price": 100, "word_bonus_price": 100})"); }
};

TEST_F(HintShopsTest, WithTwoHundredFiftyCoinsAtPriceHundredOneHintIsBoughtAndThreeOpenTheCoinShop) {
    struct Shop {
        const char* name;
        HintShopDialog* (*show)();
        int32_t (*owned)();
        std::string noun1;
        std::string noun3;
    };
    const Shop shops[] = {
        {"letters", [] { return static_cast<HintShopDialog*>(BonusShopDialog::Show()); },
         &DataManager::LetterBonusAmount, "1 letter", "3 letters"},
        {"words", [] { return static_cast<HintShopDialog*>(WordBonusShopDialog::Show()); },
         &DataManager::WordBonusAmount, "1 word", "3 words"},
    };
    for (const Shop& shop : shops) {
        // Coins are set anew for each shop, since the round before leaves 150. 250 covers one hint
        // at 100, but neither three at 300 nor nine at 900.
        DataManager::SetCoins(250);
        const int32_t before = shop.owned();
        HintShopDialog* dialog = shop.show();
        ASSERT_NE(dialog, nullptr) << shop.name;
        EXPECT_EQ(dialog->Bonus1TitleText->text, shop.noun1);
        EXPECT_EQ(dialog->Bonus3TitleText->text, shop.noun3);
        EXPECT_EQ(dialog->Bonus1PriceText->text, "100");
        EXPECT_EQ(dialog->Bonus3PriceText->text, "300");
        EXPECT_EQ(dialog->Bonus9PriceText->text, "900");
        engine.RunFrames(SHOW_FRAMES);

        dialog->on1Click();
        engine.RunFrames(HIDE_FRAMES);
        EXPECT_EQ(DataManager::Coins(), 150) << shop.name;
        EXPECT_EQ(shop.owned(), before + 1) << shop.name;
        EXPECT_TRUE(dialog->IsNotVisible()) << shop.name;
        EXPECT_FALSE(IsUp("ShopPopup")) << shop.name;

        // The purchase hid the dialog, so it is shown again; the pointer from the first show is
        // reused, which relies on show() bringing back the same object. The 150 coins left are
        // short of 300.
        shop.show();
        engine.RunFrames(SHOW_FRAMES);
        dialog->on3Click();
        engine.RunFrames(HIDE_FRAMES);
        EXPECT_EQ(DataManager::Coins(), 150) << shop.name;
        EXPECT_EQ(shop.owned(), before + 1) << shop.name;
        EXPECT_TRUE(dialog->IsNotVisible()) << shop.name;
        EXPECT_TRUE(IsUp("ShopPopup")) << shop.name;
        // Left up, the coin shop would fail the next round's check that a single purchase doesn't
        // open it.
        popups.Hide("ShopPopup", true);
    }
}

}  // namespace
}  // namespace glyphora
