#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayTestSupport.h"
#include "app/AutoPlayer.h"
#include "data/packs/PacksDataManager.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/PackWordTutorial.h"

namespace glyphora::test {
namespace {

class AutoplayTimeChallengeTest : public PlayTest {};

// A time-challenge level ends on its own result popup, not on the end popup: the autoplayer counts it
// there and goes on with Next, across the pack's last level into the pack after it, and its ledger
// holds the stored progress to what it counted.
TEST_F(AutoplayTimeChallengeTest, TheLastLevelsOfATimedPackAreCountedAndLeadOnToTheNextPack) {
    SeedStore([](PreferenceStore& store) {
        store.SetInt(FirstTutorial::FLAG_KEY, 1);
        store.SetInt(BonusTutorial::FLAG_KEY, 1);
        store.SetInt(MainScreenTutorial::FLAG_KEY, 1);
        store.SetInt(PackWordTutorial::FLAG_KEY, 1);
        store.SetInt(FoundAccidentallyAppearedWordTutorial::FLAG_KEY, 1);
    });
    StartOnMainScreen();
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    const auto timed = std::find_if(packs.begin(), packs.end(), [](const PackData& pack) {
        return pack.Type == PackType::TimeChallenge;
    });
    ASSERT_TRUE(timed != packs.end() && timed + 1 != packs.end());
    for (auto pack = packs.begin(); pack != timed; ++pack) {
        PacksDataManager::SetPackProgress(pack->Id, pack->LevelsAmount, false);
    }
    const std::string timedId = timed->Id;
    const std::string nextId = (timed + 1)->Id;
    const int32_t levels = timed->LevelsAmount;
    PacksDataManager::SetPackProgress(timedId, levels - 2, false);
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
    EXPECT_EQ(PacksDataManager::GetPackProgress(timedId), levels);
    EXPECT_EQ(PacksDataManager::GetPackProgress(nextId), 1);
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
    EXPECT_EQ(played, (std::vector<std::string>{timedId + " " + std::to_string(levels - 1),
                                                timedId + " " + std::to_string(levels), nextId + " 1"}));
}

}  // namespace
}  // namespace glyphora::test
