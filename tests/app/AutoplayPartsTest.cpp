#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AdShowLog.h"
#include "app/autoplay/BoardPaths.h"

namespace glyphora {
namespace {

// The interval of "game" and the first delay as the game ships them.
constexpr InterstitialRules RULES{90.0, 20.0};

struct ShowCase {
    const char* name;
    // Game times (from the session's start) of leaving an end popup, each followed by a show at +0.2 s;
    // a negative time is a show with no popup left before it.
    std::vector<double> shows;
    bool firstLevels = false;
    bool faulty = false;
};

TEST(AdShowLogTest, AnInterstitialIsAFaultOutsideItsPlaceOrTime) {
    const std::vector<ShowCase> cases = {
        {"spaced as the policy allows", {30.0, 121.0, 212.0}, false, false},
        {"before the first delay", {19.0}, false, true},
        {"a gap shorter than three quarters of the interval", {30.0, 95.0}, false, true},
        // The ninth show needs 85 s since the eighth: the gap grows from 67 to 90 s over ten shows.
        {"the gap grows with the shows",
         {30.0, 121.0, 212.0, 303.0, 394.0, 485.0, 576.0, 667.0, 740.0},
         false,
         true},
        // Each gap long enough, but three shows need more than 2 × 90 s of session.
        {"more than one an interval on average", {20.0, 90.0, 162.2}, false, true},
        {"not on leaving an end popup", {-50.0}, false, true},
        {"after the first levels of the first pack", {30.0}, true, true},
    };
    for (const ShowCase& c : cases) {
        AdShowLog log;
        log.StartSession(1000.0);
        for (const double at : c.shows) {
            if (at >= 0.0) {
                log.LevelLeft(1000.0 + at, !c.firstLevels);
            }
            log.Interstitial(1000.0 + std::abs(at) + 0.2, "game", RULES);
        }
        EXPECT_EQ(!log.Faults().empty(), c.faulty) << c.name;
        EXPECT_EQ(log.Interstitials(), static_cast<int>(c.shows.size())) << c.name;
    }
}

TEST(AdShowLogTest, ARestartStartsANewSessionAndAnotherPlacementIsAFault) {
    AdShowLog log;
    log.StartSession(0.0);
    log.LevelLeft(30.0, true);
    log.Interstitial(30.1, "game", RULES);
    log.StartSession(40.0);
    log.LevelLeft(61.0, true);
    log.Interstitial(61.1, "game", RULES);  // 21 s into the new session: its first show
    EXPECT_TRUE(log.Faults().empty());
    log.LevelLeft(200.0, true);
    log.Interstitial(200.1, "daily_game", RULES);
    EXPECT_EQ(log.Faults().size(), 1u);
}

// A board of rows of text: row y is the text, x the column; '.' is a found cell.
BoardLetters Board(std::vector<std::u16string> rows) {
    const auto side = static_cast<int32_t>(rows.size());
    return {side, [rows = std::move(rows)](int32_t x, int32_t y) -> std::optional<char16_t> {
                const char16_t letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                return letter == u'.' ? std::nullopt : std::optional<char16_t>(letter);
            }};
}

TEST(BoardPathsTest, APathStepsToRowAndColumnNeighboursOverFreeCellsOnly) {
    struct Case {
        const char* name;
        std::vector<std::u16string> rows;
        std::u16string word;
        bool found;
    };
    const std::vector<Case> cases = {
        {"along a row", {u"cat", u"xyz", u"qrs"}, u"cat", true},
        {"turning a corner", {u"cax", u"ytz", u"qrs"}, u"cat", true},
        {"never a diagonal", {u"cxx", u"yaz", u"qrt"}, u"cat", false},
        {"never through a found cell", {u"c.t", u"a.x", u"qrs"}, u"cat", false},
        {"never a cell twice", {u"aba", u"xyz", u"qrs"}, u"abab", false},
    };
    for (const Case& c : cases) {
        const std::optional<BoardPath> path =
            FindBoardPath(Board(c.rows), 3, 4, [&](const std::u16string& text) { return text == c.word; });
        EXPECT_EQ(path.has_value(), c.found) << c.name;
        if (path) {
            EXPECT_EQ(path->text, c.word) << c.name;
            for (std::size_t i = 1; i < path->cells.size(); ++i) {
                const LetterPosition& a = path->cells[i - 1];
                const LetterPosition& b = path->cells[i];
                EXPECT_EQ(std::abs(a.X() - b.X()) + std::abs(a.Y() - b.Y()), 1) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace glyphora
