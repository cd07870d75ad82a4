/*
 * Sets up the daily game for tests: a fixture that wires the popups, the texts, the packs, a local
 * games service and the daily manager together, and an analytics recorder. SocialManager and
 * DailyGameManager are configured through static calls, so the constructor does it anew for each
 * test and the destructor resets SocialManager. Scores go through one in-memory store, which the
 * service owns and the tests also reach through a raw pointer.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/AssetsRoot.h"
#include "engine/localization/LocalizationFiles.h"
#include "game/daily/DailyGameAnalytics.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTemplates.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/SocialManager.h"
#include "platform/games/LocalGamesService.h"
#include "ui/DialogsTestSupport.h"

namespace glyphora::test {

// Keeps the calls in order as plain text, so a test can compare a whole sequence at once. Seconds
// are printed with six decimals: 1.5 becomes "complete 1.500000".
class RecordingDailyGameAnalytics final : public DailyGameAnalytics {
public:
    void LogCompleteDailyGame(float seconds) override {
        calls.push_back("complete " + std::to_string(seconds));
    }
    void LogConversion(std::string_view name) override { calls.push_back("conv " + std::string(name)); }

    std::vector<std::string> calls;
};

/// The dialogs fixture with the daily game's popups, the shipped English texts, two packs of five
/// levels, the local games service on an in-memory store whose sign-in asks through the popup, and a
/// daily manager in the scene.
class DailyTest : public DialogsTest {
protected:
    static constexpr std::string_view BOARD = "GlyphoraDaily00001";

    DailyTest() {
        Localization::Install(std::make_unique<Localization>(
            *store, ReadFromAssetsFolder(FindAssetsRoot().value_or(std::filesystem::path())), "en"));
        PacksDataManager::LoadCatalogue(
            "en", R"({"packs": [{"id": "animals", "fact": "", "levelsamount": 5, "words": "cat"},
                                {"id": "plants", "fact": "", "levelsamount": 5, "words": "oak"}]})");
        RegisterDailyGameTemplates(world.Templates());
        for (const std::string_view name :
             {"CompleteDailyGamePopup", "LeaderboardPopup", "GamesSignInPopup"}) {
            PopupEntry entry;
            entry.name = std::string(name);
            // The popup entry leaves the back key to the dialog: the completion popup still closes
            // on it in DailyGameTest.
            entry.closesOnBack = false;
            popups.Database().Register(entry);
        }
        games.SetSignInPrompt(GamesSignInDialog::Ask);
        SocialManager::Configure(games, std::string(BOARD));
        DailyGameManager::Configure(dailyAnalytics);
        started = DailyGameManager::dailyGameStartRequested.Subscribe([this] { ++dailyGamesStarted; });
        SetUtc(10, 12, 0);
    }
    // The destructor body runs before the members are destroyed, so SocialManager is reset while
    // games still exists.
    ~DailyTest() override { SocialManager::Reset(); }

    /// Global level count `levels` (0 to 10) over the two packs.
    void SolveLevels(int32_t levels) {
        // The first five levels go to animals and the rest to plants: 3 gives 3 and 0, 7 gives 5
        // and 2.
        PacksDataManager::SetPackProgress("animals", std::min(levels, 5), true);
        PacksDataManager::InitUnlockedPacks();
        PacksDataManager::SetPackProgress("plants", std::max(levels - 5, 0), true);
    }
    void SetUtc(int day, int hour, int minute) {
        using namespace std::chrono;
        clock.SetUtcNow(sys_days(year{2024} / May / day) + hours{hour} + minutes{minute});
    }
    /// Answers the open sign-in popup once it is fully shown.
    void AnswerSignIn(bool accept) {
        engine.RunFrames(SHOW_FRAMES);
        GamesSignInDialog* dialog = GamesSignInDialog::Instance();
        // ASSERT_NE leaves only this helper, not the calling test, so the test carries on after a
        // missing dialog.
        ASSERT_NE(dialog, nullptr);
        accept ? dialog->Accept() : dialog->Cancel();
        engine.RunFrames(HIDE_FRAMES);
    }
    void SignInNow() {
        games.SignInInteractively([](bool) {});
        AnswerSignIn(true);
    }
    /// Another player's time today, straight into the store the service reads.
    void OtherPlayerTime(std::string_view player, int64_t millis) {
        // The day is taken from the clock at this call, so a test that needs another day has to
        // call SetUtc first.
        boards->Report(BOARD, LeaderboardStore::DayOf(clock.UtcNow()), player, millis);
    }

    std::unique_ptr<LeaderboardStore> ownedStore = LeaderboardStore::OpenInMemory();
    // Taken before the next member moves the store into the service; it stays valid as long as the
    // service keeps that store.
    LeaderboardStore* boards = ownedStore.get();
    LocalGamesService games{std::move(ownedStore), [this] { return clock.UtcNow(); }, "Ann"};
    RecordingDailyGameAnalytics dailyAnalytics;
    DailyGameManager& manager = world.CreateNode("DailyGameManager").AddBehaviour<DailyGameManager>();
    int dailyGamesStarted = 0;
    Subscription started;
};

}  // namespace glyphora::test
