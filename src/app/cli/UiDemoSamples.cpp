/*
 * Fills leaderboards, a saved level and the pack catalogue with sample data, then opens single
 * panels or popups by name on top of it. LoadDemoCatalogue has to run before the popups that show
 * a pack, because they take the first pack from PacksDataManager and report false when there is
 * none. SaveDemoLevel stores its state under DEMO_PACK, the same pack id that the end-of-game
 * popups receive. The daily panel and the leaderboard popup report a result to the
 * DailyGameManager instance, which must exist by then. One sample time, 83.4 seconds, is shared by
 * both and by the daily completion popup.
 */
#include "app/cli/UiDemoSamples.h"

#include "core/model/LevelState.h"
#include "core/words/WordFiles.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/localization/Localization.h"
#include "game/daily/CompleteDailyGameDialog.h"
#include "game/daily/DailyGameManager.h"
#include "game/daily/DailyGameTimer.h"
#include "game/daily/DailyGameView.h"
#include "game/daily/GamesSignInDialog.h"
#include "game/daily/LeaderboardDialog.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/PauseDialog.h"
#include "game/screen/ResultGameDialog.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/main/SimpleSecretDialog.h"
#include "ui/popups/ConfirmDialog.h"
#include "ui/popups/GDPRDialog.h"
#include "ui/popups/LanguageSettingsDialog.h"
#include "ui/popups/MessageDialog.h"
#include "ui/popups/PopupLayout.h"
#include "ui/popups/RateDialog.h"
#include "ui/popups/SettingsDialog.h"
#include "ui/rewards/RewardView.h"
#include "ui/rewards/ShopDialog.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace glyphora::cli {

// The member order matters: boards is bound to the store object before the pointer to it is moved
// into the service, so the constructor body can still reach the store through boards. The service
// keeps a reference to the clock, which therefore has to outlive this object.
DemoGames::DemoGames(const Clock& clock, const std::string& leaderboardId)
    : store(LeaderboardStore::OpenInMemory()),
      boards(*store),
      service(
          std::move(store), [&clock] { return clock.UtcNow(); }, "Ann") {
    // The prompt is installed before the sign-in starts and answers yes at once, so the sign-in
    // needs nobody to press a button.
    service.SetSignInPrompt([](std::function<void(bool)> answer) { answer(true); });
    service.SignInInteractively([](bool) {});
    // The day comes from the same clock the service reads, so the sample times and a result
    // reported through the service are dated alike.
    const int64_t today = LeaderboardStore::DayOf(clock.UtcNow());
    // Times in milliseconds, fastest first: 51'200 is 51.2 seconds. The 83'400 reported by
    // ShowPanel and ShowPopup falls between Ivan and Sofia, so the player's row has neighbours on
    // both sides.
    const std::pair<const char*, int64_t> times[] = {{"Mia", 51'200},  {"Leo", 64'900},   {"Noor", 70'300},
                                                     {"Ivan", 79'800}, {"Sofia", 97'100}, {"Ben", 121'400},
                                                     {"Yuki", 143'000}};
    for (const auto& [name, millis] : times) {
        // The name doubles as the player id, so the names in the table must stay distinct.
        boards.SetPlayerName(name, name);
        boards.Report(leaderboardId, today, name, millis);
    }
}

// Builds the level from words with explicit cells, then saves a half-finished state for it. The
// words found, dog, trees and are, cover 3 + 5 + 3 = 11 of the 25 cells.
void SaveDemoLevel() {
    const auto word = [](std::u16string text, std::initializer_list<std::pair<int, int>> cells) {
        std::vector<LetterPosition> positions;
        for (const auto& [x, y] : cells) {
            positions.emplace_back(x, y);
        }
        return LevelWord(std::move(text), positions);
    };
    // The word lengths 3 + 3 + 3 + 3 + 5 + 4 + 4 add up to 25, so the words fill the 5 × 5 grid
    // with each cell used once. Within a word, each cell is a side neighbour of the one before. An
    // edit to one path has to keep both rules.
    std::vector<LevelWord> words{word(u"are", {{0, 0}, {0, 1}, {0, 2}}),
                                 word(u"dog", {{0, 3}, {0, 4}, {1, 4}}),
                                 word(u"sun", {{1, 0}, {1, 1}, {1, 2}}),
                                 word(u"pen", {{1, 3}, {2, 3}, {2, 4}}),
                                 word(u"trees", {{2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}}),
                                 word(u"lamp", {{3, 0}, {3, 1}, {4, 1}, {4, 0}}),
                                 word(u"bird", {{3, 3}, {3, 4}, {4, 4}, {4, 3}})};
    const LevelData level(5, std::move(words), u"bird", nullptr);
    const std::vector<std::u16string> extras{u"ten"};
    // The hinted cell (3, 0) is the first letter of lamp, which is not among the found words. The
    // extra word, ten, is not one of the level's seven.
    DataManager::SaveLevelState(
        DEMO_PACK, LevelState(level, {u"dog", u"trees", u"are"}, {LetterPosition(3, 0)}, extras));
}

// Configures the manager with its store first, then loads the catalogue, then writes progress,
// since the progress is set by pack ids read from the loaded catalogue. Needs an existing
// Localization instance and a completed count of zero or more. Throws when the catalogue file
// cannot be read.
void LoadDemoCatalogue(const std::filesystem::path& assets, PreferenceStore& store,
                       PlayerDataAnalytics& analytics, int completed) {
    PacksDataManager::Configure(store, analytics);
    const std::string language = Localization::Instance()->CurrentLanguageCode();
    const std::optional<std::string> catalogue = WordFiles::ReadScrambled(assets / language / "packs.json");
    if (!catalogue) {
        throw std::runtime_error("cannot read the pack catalogue of " + language);
    }
    PacksDataManager::LoadCatalogue(language, *catalogue);
    const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
    // The second bound stops at the end of the list: with 3 packs and completed at 5, the three
    // packs are finished and no half-played one follows.
    for (int k = 0; k < completed && k < static_cast<int>(packs.size()); ++k) {
        PacksDataManager::SetPackProgress(packs[static_cast<size_t>(k)].Id,
                                          packs[static_cast<size_t>(k)].LevelsAmount, true);
    }
    if (completed < static_cast<int>(packs.size())) {
        // The first pack after the finished ones has index completed. The halving rounds down, so
        // 15 levels give 7 played and a single level gives 0.
        const PackData& next = packs[static_cast<size_t>(completed)];
        PacksDataManager::SetPackProgress(next.Id, next.LevelsAmount / 2, true);
    }
}

// Each branch pins a new node under the given screen, builds the view on it and starts it.
bool ShowPanel(const std::string& name, Node& screen) {
    if (name == "daily") {
        DailyGameView::Build(PinnedNode(screen, "DailyPanel", {0.5f, 0.5f}, {}, {}));
        DailyGameManager::Instance()->OnDailyGameOver(83'400);
        return true;
    }
    if (name == "clock") {
        DailyGameTimer::Build(PinnedNode(screen, "Clock", {0.5f, 0}, {0, 40}, {})).ShowAndStart();
        return true;
    }
    if (name == "reward") {
        RewardView::Build(PinnedNode(screen, "RewardView", {0.5f, 0.5f}, {}, {}), "reward_button")
            .ShowDelayed(0, 45, 0, 80);
        return true;
    }
    return false;
}

// Compares the name with each dialog's own POPUP_NAME. False can also mean that the name is known
// but the dialog did not open, because the result follows the pointer returned by Show.
bool ShowPopup(const std::string& name) {
    if (name == ConfirmDialog::POPUP_NAME) {
        return ConfirmDialog::Show(Translate("Titles/Reset pack"), Translate("Messages/Reset pack"), {}) !=
               nullptr;
    }
    if (name == MessageDialog::POPUP_NAME) {
        return MessageDialog::Show(Translate("Titles/Rate"), Translate("Messages/Rate")) != nullptr;
    }
    if (name == GDPRDialog::POPUP_NAME) {
        return GDPRDialog::Show("", "", {}) != nullptr;
    }
    if (name == SettingsDialog::POPUP_NAME) {
        return SettingsDialog::Show() != nullptr;
    }
    if (name == LanguageSettingsDialog::POPUP_NAME) {
        return LanguageSettingsDialog::Show() != nullptr;
    }
    if (name == CompletePackDialog::POPUP_NAME) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        // The emptiness check comes first, since front() on an empty list is undefined.
        return !packs.empty() && CompletePackDialog::Show(packs.front().Id) != nullptr;
    }
    if (name == ResetPackProgressConfirmDialog::POPUP_NAME) {
        return ResetPackProgressConfirmDialog::Show({}, {}) != nullptr;
    }
    if (name == SimpleSecretDialog::POPUP_NAME) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        return !packs.empty() &&
               SimpleSecretDialog::Show(packs.front().Title, packs.front().Description) != nullptr;
    }
    if (name == EndGameDialog::POPUP_NAME) {
        return EndGameDialog::Show(DEMO_PACK, u"otter") != nullptr;
    }
    if (name == ResultGameDialog::POPUP_NAME) {
        return ResultGameDialog::Show(ResultGameDialog::State::Lose, DEMO_PACK, "", "") != nullptr;
    }
    if (name == PauseDialog::POPUP_NAME) {
        return PauseDialog::Show(Translate("Pause dialog title"), Translate("Pause dialog message")) !=
               nullptr;
    }
    if (name == CompleteDailyGameDialog::POPUP_NAME) {
        // The same time as the 83'400 milliseconds elsewhere, given here in seconds.
        return CompleteDailyGameDialog::Show(83.4f) != nullptr;
    }
    if (name == LeaderboardDialog::POPUP_NAME) {
        // Reports a finished daily game first, so the player has a result when the leaderboard
        // opens.
        DailyGameManager::Instance()->OnDailyGameOver(83'400);
        return LeaderboardDialog::Show() != nullptr;
    }
    if (name == GamesSignInDialog::POPUP_NAME) {
        bool shown = true;
        GamesSignInDialog::Ask([&shown](bool) { shown = false; });
        return shown;
    }
    if (name == ShopDialog::POPUP_NAME) {
        return ShopDialog::Show() != nullptr;
    }
    if (name == RateDialog::POPUP_NAME) {
        // ShowIfNeed is conditional, so the flag is raised beforehand; a null result would make
        // this return false.
        DataManager::SetNeedShowRateDialog(true);
        return RateDialog::ShowIfNeed() != nullptr;
    }
    return false;
}

}  // namespace glyphora::cli
