#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayTestSupport.h"
#include "app/AutoPlayer.h"

namespace glyphora::test {
namespace {

class AutoplayTimeChallengeTest : public PlayTest {};

// A time-challenge level ends on its own result popup, not on the end popup: the autoplayer counts it
// there and goes on with Next, across the pack's last level into the pack after it, and its ledger
// holds the stored progress to what it counted.
TEST_F(AutoplayTimeChallengeTest, TheLastLevelsOfATimedPackAreCountedAndLeadOnToTheNextPack) {
    SeedTutorialsShown();
    StartOnMainScreen();
    const TimedPack timed = CompletePacksBeforeTheTimedOne();
    ASSERT_FALSE(timed.id.empty());
    PacksDataManager::SetPackProgress(timed.id, timed.levels - 2, false);
    MainDialog::Show(true);
    ASSERT_TRUE(RunUntilMainShown());

    std::ostringstream out;
    AutoPlayer player(*game, 3, out);
    // Two minutes of game time are plenty for three levels and their popups.
    for (int frame = 0; frame < 60 * 120 && !player.Finished(); ++frame) {
        player.Step();
        Frame();
    }
    ASSERT_TRUE(player.Finished()) << out.str();
    EXPECT_TRUE(player.Succeeded()) << out.str();
    EXPECT_EQ(PacksDataManager::GetPackProgress(timed.id), timed.levels);
    EXPECT_EQ(PacksDataManager::GetPackProgress(timed.nextId), 1);
    std::istringstream lines(out.str());
    std::vector<std::string> played;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json entry = nlohmann::json::parse(line);
        if (entry.contains("outcome")) {
            EXPECT_EQ(entry["outcome"], "solved") << line;
            played.push_back(entry["pack"].get<std::string>() + " " +
                             std::to_string(entry["level"].get<int>()));
        }
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{timed.id + " " + std::to_string(timed.levels - 1),
                                        timed.id + " " + std::to_string(timed.levels), timed.nextId + " 1"}));
}

}  // namespace
}  // namespace glyphora::test
