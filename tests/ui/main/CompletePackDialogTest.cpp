/*
 * Checks how a pack's long description is cut into pages and how the dialog for a finished pack
 * leads through them. The splitter is tested first as a plain function without any engine. The
 * dialog tests then run frames, because the buttons wake after a delay and a page turn takes time
 * during which further presses are ignored. The pagination dots and the dialog with a pack's fact
 * are tested on the same main screen fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/DataManager.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/MainScreenTestSupport.h"
#include "ui/main/PaginationContainer.h"
#include "ui/main/SimpleSecretDialog.h"

namespace glyphora::test {
namespace {

using Parts = std::vector<std::string>;

// `count` words of `letters` letters each ("aaaa bbbb ..."), joined by single blanks.
std::string Words(int count, int letters) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text +=
            (i == 0 ? "" : " ") + std::string(static_cast<size_t>(letters), static_cast<char>('a' + i % 26));
    }
    return text;
}

// Length in UTF-16 units, where a Cyrillic letter counts as one although it takes two bytes in
// UTF-8.
size_t Units(const std::string& text) {
    return ToUtf16(text).size();
}

TEST(SplitMessageToPartsTest, FourHundredCharactersOfShortWordsMakeThreePartsWithinTheLength) {
    const std::string text = Words(80, 4);  // 80 × 4 letters + 79 blanks = 399
    // A part holds at most 180 characters, and a tail under 30 joins the part before it. Here 36
    // words take 36 × 5 - 1 = 179 and a 37th would make 184, so the words fall 36, 36 and 8. The
    // last part has 39 characters and stands alone.
    const Parts parts = CompletePackDialog::SplitMessageToParts(text, 180, 30);
    ASSERT_EQ(parts.size(), 3u);
    std::string joined;
    for (const std::string& part : parts) {
        EXPECT_LE(part.size(), 180u);
        // A cut falls on a blank and swallows it, so joining the parts with single blanks must
        // give the text back with no word lost or broken.
        joined += (joined.empty() ? "" : " ") + part;
    }
    EXPECT_EQ(joined, text);
}

TEST(SplitMessageToPartsTest, CutsAsTheRuleSaysAtItsEdges) {
    struct Case {
        const char* name;
        std::string text;
        Parts expected;
    };
    // The limit gives way when a short tail joins: 163 + 1 + 20 makes a part of 184. In the second
    // case a word with its blank takes 37, so the fifth word starts at 4 × 37 = 148. It opens the
    // second part because adding it to the first would give 147 + 37 = 184.
    const Case cases[] = {
        // Four words of 40 letters fill 163: the next word opens a part, too short to stand alone.
        {"short tail joins",
         Words(4, 40) + " " + std::string(20, 'w'),
         {Words(4, 40) + " " + std::string(20, 'w')}},
        // A tail of 30 or more stands on its own.
        {"tail of thirty stays",
         Words(5, 36) + " " + std::string(30, 'z'),
         {Words(4, 36), Words(5, 36).substr(4 * 37) + " " + std::string(30, 'z')}},
        {"one short part", "Sloths sleep.", {"Sloths sleep."}},
        {"empty text", "", {""}},
        // A word longer than a part gets a part of its own; nothing empty comes before it.
        {"long first word",
         std::string(200, 'x') + " " + Words(10, 5),
         {std::string(200, 'x'), Words(10, 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompletePackDialog::SplitMessageToParts(c.text, 180, 30), c.expected);
    }
}

TEST(SplitMessageToPartsTest, CountsLettersNotBytes) {
    // 60 Cyrillic words of 5 letters: 359 letters in 659 bytes, so two parts by letters (four by bytes).
    std::string text;
    // Thirty words take 179 letters and one more would make 185, so the sixty words fall into two
    // equal halves.
    for (int i = 0; i < 60; ++i) {
        text += (i == 0 ? "" : " ") + std::string("слово");
    }
    const Parts parts = CompletePackDialog::SplitMessageToParts(text, 180, 30);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(Units(parts[0]), 179u);  // 30 words: 150 letters + 29 blanks
}

class CompletePackDialogTest : public MainScreenTest {
protected:
    // A non-fatal check is used because ASSERT_NE only compiles in functions that return void. The
    // caller has to pass the index of a pack in the catalogue.
    CompletePackDialog& ShowFor(int k) {
        CompletePackDialog* dialog = CompletePackDialog::Show(PackId(k));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Runs frames until the page has turned, for one second at most, so a turn that never ends
    // fails the test and does not hang it. The ASSERT leaves only this helper, not the test that
    // called it.
    void Finish(const CompletePackDialog& dialog) {
        for (int frame = 0; frame < 60 && dialog.IsPartChangeRunning(); ++frame) {
            engine.RunFrame();
        }
        ASSERT_FALSE(dialog.IsPartChangeRunning());
    }
};

TEST_F(CompletePackDialogTest, AskingForTheRatingAfterEverySecondPack) {
    // The index counts from zero, so index 1 is the second pack and index 5 the sixth: the rating
    // is asked for when k + 1 is even.
    for (const auto& [pack, asks] : {std::pair{0, false}, {1, true}, {2, false}, {5, true}}) {
        // Starts from the opposite value, which shows that the dialog also clears the request
        // after an odd pack and does not only set it.
        DataManager::SetNeedShowRateDialog(!asks);
        ShowFor(pack);
        EXPECT_EQ(DataManager::NeedShowRateDialog(), asks) << "pack index " << pack;
    }
}

TEST_F(CompletePackDialogTest, PagesTurnWithNextAndTheMenuShowsOnTheLastPage) {
    // The fixture's descriptions fit on one page, so a catalogue with a single pack of 399
    // characters is loaded to get three.
    PacksDataManager::LoadCatalogue("en",
                                    R"({"packs": [{"id": "long", "fact": "Giraffes have seven neck bones.",
        "levelsamount": 3, "description": ")" +
                                        Words(80, 4) + R"("}]})");
    ShowMain();
    CompletePackDialog& dialog = *CompletePackDialog::Show("long");
    EXPECT_EQ(ReportsOf("CompletePackPopup"), 1);
    EXPECT_EQ(dialog.title->text, "Giraffes have seven neck bones.");
    ASSERT_EQ(dialog.Parts().size(), 3u);
    EXPECT_EQ(dialog.message->text, dialog.Parts()[0]);
    EXPECT_EQ(dialog.paginationContainer->NumberOfDots(), 3);
    EXPECT_FALSE(dialog.menuButton->IsActiveSelf());
    EXPECT_FALSE(dialog.shareButton->IsActiveSelf());

    // The buttons wake after the reading time; until then next does nothing.
    engine.RunFrames(SHOW_FRAMES);
    dialog.Next();
    EXPECT_FALSE(dialog.IsPartChangeRunning());
    // Five seconds of frames, enough for the reading time to pass. On the first page only the next
    // button may wake.
    engine.RunFrames(60 * 5);
    EXPECT_TRUE(dialog.nextButton->interactable);
    EXPECT_FALSE(dialog.prevButton->interactable);

    // The back key does nothing while the menu is hidden.
    PressBack();
    engine.RunFrame();
    EXPECT_FALSE(dialog.IsNotVisible());

    dialog.Next();
    dialog.Next();  // ignored while the page turns
    Finish(dialog);
    // Two presses in a row moved one page only, since the second fell into the running turn.
    EXPECT_EQ(dialog.paginationContainer->Current(), 1);
    EXPECT_EQ(dialog.message->text, dialog.Parts()[1]);
    EXPECT_TRUE(dialog.prevButton->interactable);
    EXPECT_FALSE(dialog.menuButton->IsActiveSelf());

    dialog.Prev();
    Finish(dialog);
    EXPECT_EQ(dialog.message->text, dialog.Parts()[0]);
    // Each press is followed by Finish, because a press during a turn would be dropped and the
    // last page never reached.
    dialog.Next();
    Finish(dialog);
    dialog.Next();
    Finish(dialog);
    EXPECT_EQ(dialog.message->text, dialog.Parts()[2]);
    EXPECT_FALSE(dialog.nextButton->interactable);
    EXPECT_TRUE(dialog.menuButton->IsActiveSelf());
    EXPECT_TRUE(dialog.shareButton->IsActiveSelf());
    // On the last page there is nothing to turn to, so no change may start.
    dialog.Next();
    EXPECT_FALSE(dialog.IsPartChangeRunning());

    // Now the back key goes to the main screen like the menu button.
    const int mainShowings = ReportsOf("Main");
    // The fixture registers this popup with closesOnBack off, so leaving by the back key depends
    // on the dialog's own handling, which follows the menu button.
    PressBack();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_TRUE(dialog.IsNotVisible());
    // Compared with a count taken beforehand, as "Main" was already reported when the screen was
    // first shown.
    EXPECT_EQ(ReportsOf("Main"), mainShowings + 1);
}

TEST_F(CompletePackDialogTest, PaginationDotsMarkOnlyTheCurrentPage) {
    ShowFor(0);
    // The dialog is shown only to have its container built; the dots are then set by hand, apart
    // from the pack's pages.
    PaginationContainer& dots = *CompletePackDialog::Instance()->paginationContainer;
    dots.SetNumberOfDots(3);
    // Going to 2 before 1 makes sure that a dot left behind is dimmed again.
    dots.SetCurrent(2);
    dots.SetCurrent(1);
    std::vector<float> alphas;
    std::vector<bool> shown;
    for (const Ref<Node>& dot : dots.dots) {
        alphas.push_back(dot.Get()->Transform().alpha);
        shown.push_back(dot.Get()->IsActiveSelf());
    }
    // All eight dots exist from the start. The number of pages only decides how many are active,
    // and the inactive ones keep the dimmed alpha.
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_FALSE(dots.IsFirstShowing());
    EXPECT_FALSE(dots.IsLastShowing());
    dots.SetCurrent(2);
    // Last means the last of the three active dots, index 2, not the last of the eight.
    EXPECT_TRUE(dots.IsLastShowing());
}

TEST_F(CompletePackDialogTest, TheFactDialogShowsThePacksFactAndDescription) {
    ShowMain();
    // The list starts at the top, so pack 0 is sure to have a tile here.
    TileOf(0)->OnShowSecretClick();
    ASSERT_NE(SimpleSecretDialog::Instance(), nullptr);
    EXPECT_EQ(SimpleSecretDialog::Instance()->title->text, "Fact number 0");
    EXPECT_EQ(SimpleSecretDialog::Instance()->message->text, "Description of pack 0");
    EXPECT_EQ(ReportsOf("SimpleSecretPopup"), 1);
    engine.RunFrames(SHOW_FRAMES);
    SimpleSecretDialog::Instance()->Ok();
    engine.RunFrames(HIDE_FRAMES);
    EXPECT_TRUE(SimpleSecretDialog::Instance()->IsNotVisible());
}

}  // namespace
}  // namespace glyphora::test
