/*
 * Checks which word the letter and word hints work on, what they spend and which events they
 * raise. The fixture opens a board and logs its hint and found events into one list. The table
 * cases restore found words and hinted cells, click a hint, then compare the amount still owned
 * and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "engine/ui/Label.h"
#include "game/board/BoardTestSupport.h"

// The hints on the real board, through the board's own operations as the hint buttons call them.
namespace glyphora {
namespace {

class BoardHintsTest : public test::BoardTest {
protected:
    BoardHintsTest() {
        Open();
        // Both handlers append to the same list, so the order between the two kinds of event can
        // be checked, not just their number.
        used = board->HintUsedEvent.Subscribe([this] { events.emplace_back("hint"); });
        found = board->WordFoundEvent.Subscribe([this] { events.emplace_back("found"); });
    }

    std::vector<std::string> events;
    Subscription used;
    Subscription found;
};

TEST_F(BoardHintsTest, AWordFoundMeanwhileLeavesTheLetterHintsOnTheirWord) {
    DataManager::SetLetterBonusAmount(5);
    ASSERT_TRUE(board->OnLetterBonusClicked());
    ASSERT_TRUE(board->OnLetterBonusClicked());  // "are": a, r
    // Finding a word by tracing costs no hint: of the 5 owned, the three letter hints take 3 and
    // leave 2.
    Trace({{0, 3}, {0, 4}, {1, 4}});             // the player finds "dog"
    ASSERT_EQ(board->GetFoundWords(), std::vector<std::u16string>{u"dog"});
    ASSERT_TRUE(board->OnLetterBonusClicked());  // back on "are", its hinted letters skipped: the last
    EXPECT_EQ(board->GetFoundWords(), (std::vector<std::u16string>{u"dog", u"are"}));
    EXPECT_EQ(DataManager::LetterBonusAmount(), 2);
}

TEST_F(BoardHintsTest, ALetterHintSpendsNothingWhenItHasNothingToMark) {
    struct Case {
        const char* name;
        int32_t owned;
        std::vector<LetterPosition> hinted;
        std::vector<std::u16string> found;
    };
    // The middle case marks all three cells of "are" without the word being found. The hint
    // doesn't move on to the next word then, so it is refused like the others.
    const Case cases[] = {
        {"no hints left", 0, {}, {}},
        {"every letter of the word marked", 3, {{0, 0}, {0, 1}, {0, 2}}, {}},
        {"every word found", 3, {}, {u"are", u"dog", u"sun", u"pen", u"trees", u"lamp", u"bird"}},
    };
    for (const Case& c : cases) {
        Open();
        board->RestoreFoundWords(c.found);
        board->RestoreHints(c.hinted);
        DataManager::SetLetterBonusAmount(c.owned);
        events.clear();
        EXPECT_FALSE(board->OnLetterBonusClicked()) << c.name;
        EXPECT_EQ(DataManager::LetterBonusAmount(), c.owned) << c.name;
        EXPECT_TRUE(events.empty()) << c.name;
    }
}

TEST_F(BoardHintsTest, AWordHintTakesTheFirstUnfoundWordNoLetterHintTouched) {
    struct Case {
        const char* name;
        std::vector<std::u16string> found;
        std::vector<LetterPosition> hinted;
        std::u16string target;
    };
    // In the second case the cells lie in "dog" and "sun", so "pen" is the first untouched word.
    // In the third only "lamp" and "bird" are left and both are touched, so the choice falls back
    // to the first unfound word, "lamp".
    const Case cases[] = {
        {"nothing hinted", {}, {}, u"are"},
        {"the first unfound words hinted", {u"are"}, {{0, 3}, {1, 0}}, u"pen"},
        {"every unfound word hinted", {u"are", u"dog", u"sun", u"pen", u"trees"}, {{3, 0}, {3, 3}}, u"lamp"},
    };
    for (const Case& c : cases) {
        Open();
        board->RestoreFoundWords(c.found);
        board->RestoreHints(c.hinted);
        DataManager::SetWordBonusAmount(2);
        events.clear();
        ASSERT_TRUE(board->OnWordBonusClicked()) << c.name;
        EXPECT_EQ(board->GetFoundWords().back(), c.target) << c.name;
        EXPECT_EQ(DataManager::WordBonusAmount(), 1) << c.name;
        // The word hint raises its event before the word is found.
        EXPECT_EQ(events, (std::vector<std::string>{"hint", "found"})) << c.name;
    }
}

}  // namespace
}  // namespace glyphora
