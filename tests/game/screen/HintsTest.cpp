#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "engine/ui/Label.h"
#include "game/screen/BoardHints.h"
#include "game/screen/BonusShopDialog.h"
#include "game/screen/GameScreenTestSupport.h"
#include "game/screen/WordBonusShopDialog.h"

namespace glyphora {
namespace {

// A 4 × 4 board of four row words, "ring", "cold", "mask", "tops" from the top row down.
LevelData FourRows() {
    std::vector<LevelWord> words;
    const std::array<std::u16string, 4> texts{u"ring", u"cold", u"mask", u"tops"};
    for (int32_t x = 0; x < 4; ++x) {
        const std::vector<LetterPosition> cells{{x, 0}, {x, 1}, {x, 2}, {x, 3}};
        words.emplace_back(texts[static_cast<std::size_t>(x)], cells);
    }
    return LevelData(4, std::move(words), u"", nullptr);
}

class HintsTest : public test::GameScreenTest {
protected:
    HintsTest() {
        board->PopulateGrid(FourRows(), true);
        hintsUsed = board->HintUsedEvent.Subscribe([this] { events.emplace_back("hint"); });
        wordsFound = board->WordFoundEvent.Subscribe([this] {
            events.emplace_back("found");
            hints.ClearWordToHint();  // as the game screen does for every accepted word
        });
    }

    std::set<std::pair<int32_t, int32_t>> Row(int32_t x, int32_t letters) const {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (int32_t y = 0; y < letters; ++y) {
            cells.insert({x, y});
        }
        return cells;
    }

    test::FakeBoard& Board() { return *board; }
    BoardHints hints{*board};
    std::vector<std::string> events;
    Subscription hintsUsed;
    Subscription wordsFound;
};

TEST_F(HintsTest, FourLetterHintsMarkThreeLettersOfTheFirstWordThenFindIt) {
    DataManager::SetLetterBonusAmount(5);
    for (int32_t use = 1; use <= 3; ++use) {
        ASSERT_TRUE(hints.OnLetterBonusClicked());
        EXPECT_EQ(Board().hinted, Row(0, use)) << use;
        EXPECT_TRUE(Board().found.empty());
    }
    ASSERT_TRUE(hints.OnLetterBonusClicked());
    EXPECT_EQ(Board().found, std::vector<std::size_t>{0});
    EXPECT_TRUE(Board().hinted.empty());  // the found word's hints vanish with it
    EXPECT_EQ(hints.WordToHint(), nullptr);
    EXPECT_EQ(DataManager::LetterBonusAmount(), 1);
    // The letter hint raises its event after the word is found.
    EXPECT_EQ(events, (std::vector<std::string>{"hint", "hint", "hint", "found", "hint"}));

    ASSERT_TRUE(hints.OnLetterBonusClicked());
    EXPECT_EQ(Board().hinted, Row(1, 1));  // the next unfound word
}

TEST_F(HintsTest, AWordFoundMeanwhileLeavesTheLetterHintsOnTheFirstUnfoundWord) {
    DataManager::SetLetterBonusAmount(5);
    hints.OnLetterBonusClicked();
    hints.OnLetterBonusClicked();
    Board().Find(1);
    ASSERT_TRUE(hints.OnLetterBonusClicked());
    EXPECT_EQ(Board().hinted, Row(0, 3));
}

TEST_F(HintsTest, ALetterHintSpendsNothingWhenItHasNothingToMark) {
    struct Case {
        const char* name;
        int32_t owned;
        bool allLettersHinted;
        bool allFound;
    };
    for (const Case c : {Case{"no hints left", 0, false, false}, Case{"every letter marked", 3, true, false},
                         Case{"every word found", 3, false, true}}) {
        board->PopulateGrid(FourRows(), true);
        hints.ClearWordToHint();
        DataManager::SetLetterBonusAmount(c.owned);
        if (c.allLettersHinted) {
            for (int32_t y = 0; y < 4; ++y) {
                Board().Hint({0, y});
            }
        }
        if (c.allFound) {
            for (std::size_t i = 0; i < 4; ++i) {
                Board().Find(i);
            }
        }
        events.clear();
        EXPECT_FALSE(hints.OnLetterBonusClicked()) << c.name;
        EXPECT_EQ(DataManager::LetterBonusAmount(), c.owned) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(HintsTest, AWordHintFindsTheFirstUnfoundWordWithoutLetterHints) {
    struct Case {
        const char* name;
        std::vector<std::size_t> foundFirst;
        std::vector<std::size_t> partlyHinted;
        std::size_t target;
    };
    const Case cases[] = {
        {"nothing hinted", {}, {}, 0},
        {"the first unfound word hinted", {1}, {0}, 2},
        {"every unfound word hinted", {3}, {0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        board->PopulateGrid(FourRows(), true);
        DataManager::SetWordBonusAmount(2);
        for (const std::size_t index : c.foundFirst) {
            Board().Find(index);
        }
        for (const std::size_t index : c.partlyHinted) {
            Board().Hint({static_cast<int32_t>(index), 0});
            Board().Hint({static_cast<int32_t>(index), 1});
        }
        events.clear();
        ASSERT_TRUE(hints.OnWordBonusClicked()) << c.name;
        EXPECT_EQ(Board().found.back(), c.target) << c.name;
        EXPECT_EQ(DataManager::WordBonusAmount(), 1) << c.name;
        // The word hint raises its event before the word is found.
        EXPECT_EQ(events, (std::vector<std::string>{"hint", "found"})) << c.name;
    }
    DataManager::SetWordBonusAmount(0);
    EXPECT_FALSE(hints.OnWordBonusClicked());
}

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

        shop.show();
        engine.RunFrames(SHOW_FRAMES);
        dialog->on3Click();
        engine.RunFrames(HIDE_FRAMES);
        EXPECT_EQ(DataManager::Coins(), 150) << shop.name;
        EXPECT_EQ(shop.owned(), before + 1) << shop.name;
        EXPECT_TRUE(dialog->IsNotVisible()) << shop.name;
        EXPECT_TRUE(IsUp("ShopPopup")) << shop.name;
        popups.Hide("ShopPopup", true);
    }
}

}  // namespace
}  // namespace glyphora
