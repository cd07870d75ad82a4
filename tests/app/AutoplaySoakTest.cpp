#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "app/AutoPlayer.h"
#include "app/autoplay/AutoplaySession.h"
#include "data/player/DataManager.h"
#include "engine/render/LayoutScaler.h"

namespace glyphora::test {
namespace {

// How long a soak runs comes from its CTest entry: a short one in every test run, the long ones
// behind `make soak`.
struct SoakPlan {
    std::vector<std::string> languages{"ru", "en"};
    int levelsPerLanguage = 12;
    bool restarts = true;
    int32_t seed = 7;
};

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

SoakPlan PlanFromEnvironment() {
    SoakPlan plan;
    plan.levelsPerLanguage = std::stoi(Environment("GLYPHORA_SOAK_LEVELS", "12"));
    plan.restarts = Environment("GLYPHORA_SOAK_RESTARTS", "1") == "1";
    plan.seed = std::stoi(Environment("GLYPHORA_SOAK_SEED", "7"));
    plan.languages.clear();
    std::istringstream languages(Environment("GLYPHORA_SOAK_LANGUAGES", "ru,en"));
    for (std::string code; std::getline(languages, code, ',');) {
        plan.languages.push_back(code);
    }
    return plan;
}

// The ad network at full fill with short waits, so every interstitial the policy allows is shown.
constexpr const char* ADS_ON = R"({
  "splashDelay": 0,
  "simulatedAdNetwork": {"fillRate": 1.0, "initializationSeconds": 0.05, "loadLatencySeconds": 0.05,
                         "interstitialSeconds": 1.0, "rewardedSeconds": 2.0, "seed": 11}
})";

class AutoplaySoakTest : public GameTest {
protected:
    AutoplaySoakTest() {
        const std::filesystem::path overlay = dataDir / "soak-settings.json";
        std::ofstream(overlay) << ADS_ON;
        options.settingsOverlay = overlay;
    }

    std::unique_ptr<Game> MakeGame() {
        // The crash reporter goes with its game: its reports are counted before the next one starts.
        crashReports += seenReports;
        seenReports = 0;
        Start();
        LayoutScaler layout;
        layout.Update(LayoutScaler::REFERENCE_SIZE);
        game->GetWorld().SetCanvasRect(layout.CanvasRect());
        return std::exchange(game, nullptr);
    }

    // Plays the plan's levels in one language; the player's data carries over to the next language.
    const AutoPlayer& Play(const std::string& language, const SoakPlan& plan) {
        options.language = language;
        std::unique_ptr<Game> running = MakeGame();
        players.push_back(std::make_unique<AutoPlayer>(*running, plan.levelsPerLanguage, std::cout,
                                                       plan.seed + static_cast<int32_t>(players.size())));
        AutoPlayer& player = *players.back();
        const auto frame = [this](Game& each) {
            each.RunFrame();
            seenReports = crashes->exceptions.size();
            return true;
        };
        if (plan.restarts) {
            RunAutoplay(
                player, running, [this] { return MakeGame(); }, frame);
        } else {
            while (!player.Finished() && frame(*running)) {
                player.Step();
            }
        }
        gameSeconds += running->GetClock().GameTime();
        coins = DataManager::Coins();
        running.reset();
        crashReports += seenReports;
        seenReports = 0;
        return player;
    }

    std::vector<std::unique_ptr<AutoPlayer>> players;
    double gameSeconds = 0.0;
    int32_t coins = 0;
    std::size_t crashReports = 0;
    std::size_t seenReports = 0;
};

// Pack levels played through the pointer with the autoplayer's variations, in two languages, the game
// restarted every few levels and ads on: afterwards progress, coins, hint stocks and played-level
// records are what the ledger of played actions implies, every interstitial appeared where the policy
// allows, and every watched video paid once.
TEST_F(AutoplaySoakTest, PlayedActionsLeaveExactlyTheirEffects) {
    const SoakPlan plan = PlanFromEnvironment();
    const auto started = std::chrono::steady_clock::now();
    int levels = 0;
    int extraWords = 0;
    int hintsUsed = 0;
    int restarts = 0;
    int interstitials = 0;
    for (const std::string& language : plan.languages) {
        const AutoPlayer& player = Play(language, plan);
        EXPECT_TRUE(player.Finished()) << language;
        EXPECT_TRUE(player.Succeeded()) << language;
        for (const std::string& fault : player.Faults()) {
            ADD_FAILURE() << language << ": " << fault;
        }
        const nlohmann::ordered_json ledger = player.Ledger().Summary();
        levels += player.Ledger().Solved();
        extraWords += ledger["extraWords"].get<int>();
        hintsUsed += ledger["hintsUsed"]["letter"].get<int>() + ledger["hintsUsed"]["word"].get<int>();
        restarts += ledger["restarts"].get<int>();
        interstitials += player.Ads().Interstitials();
    }
    EXPECT_EQ(levels, plan.levelsPerLanguage * static_cast<int>(plan.languages.size()));
    // The variations did happen, so the checks above had something to hold.
    EXPECT_GT(extraWords, 0);
    EXPECT_GT(hintsUsed, 0);
    if (plan.restarts) {
        EXPECT_GT(restarts, 0);
    }
    EXPECT_EQ(crashReports, 0u);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << nlohmann::ordered_json{{"soak",
                                         {{"levels", levels},
                                          {"languages", plan.languages},
                                          {"gameSeconds", gameSeconds},
                                          {"realSeconds", seconds},
                                          {"coins", coins},
                                          {"extraWords", extraWords},
                                          {"hintsUsed", hintsUsed},
                                          {"restarts", restarts},
                                          {"interstitials", interstitials}}}}
                     .dump()
              << "\n";
}

}  // namespace
}  // namespace glyphora::test
