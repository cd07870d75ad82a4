// DataManager: the saved levels in progress, the played-level records and the daily-score publication.

#include "core/model/JsonFields.h"
#include "data/common/DecimalText.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/CrashReporter.h"
#include "data/records/PlayedLevelDataCollection.h"
#include "data/time/DateHelper.h"
#include "data/time/Ticks.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace glyphora {

namespace {

// Turns level states, played-level records and the time of the last score publication into stored
// text and back. Saving a state or records builds the whole text first and touches the store only
// if that succeeds. Loading them treats empty text as nothing saved, while text that does not read
// back goes through ReportDamagedSave. The publication time is kept as UTC ticks, which
// HasTodayScore compares with the latest daily reset.
constexpr std::chrono::hours DAILY_SCORE_RESET_HOUR{7};

}  // namespace

// Both load methods call this and then return no value, so their callers cannot tell a damaged
// save from a missing one; only the log and the crash report can.
void DataManager::ReportDamagedSave(std::string_view key) {
    // The text is kept: the next valid save replaces it, nothing is destroyed by reading it.
    const std::string message =
        "Stored value under \"" + std::string(key) + "\" cannot be read; it is kept as it is";
    Log::Error(message);
    Backends().crashReporter->LogException(message);
}

void DataManager::SaveLevelState(std::string_view packId, const LevelState& state) {
    const std::string key = PlayerDataKeys::LevelState(packId);
    std::string text;
    try {
        // Only std::invalid_argument counts as a state that cannot be written; another exception
        // would pass through to the caller.
        text = state.ToJsonText();
    } catch (const std::invalid_argument& error) {
        const std::string message = "Level state for \"" + key + "\" not saved: " + error.what();
        Log::Error(message);
        Backends().crashReporter->LogException(message);
        return;
    }
    Store().SetString(key, text);
}

std::optional<LevelState> DataManager::LoadLevelState(std::string_view packId) {
    const std::string key = PlayerDataKeys::LevelState(packId);
    const std::string text = Store().GetString(key);
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<LevelState> state = LevelState::FromJsonText(text);
    if (!state) {
        ReportDamagedSave(key);
    }
    return state;
}

void DataManager::ClearLevelState(std::string_view packId) {
    Store().DeleteKey(PlayerDataKeys::LevelState(packId));
}

std::optional<std::vector<PlayedLevelData>> DataManager::LoadPlayedLevelsData() {
    const std::string text = Store().GetString(PlayerDataKeys::PLAYED_LEVEL_DATA);
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions off, broken JSON yields a discarded value. It is rethrown below as
    // JsonFormatError, so broken text and valid JSON of the wrong shape share one handler.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    try {
        if (json.is_discarded()) {
            throw JsonFormatError("not JSON");
        }
        return PlayedLevelDataCollection::FromJson(json)._playedLevelDataArray;
    } catch (const JsonFormatError& error) {
        Log::Warning(std::string("Played-level records refused: ") + error.what());
        ReportDamagedSave(PlayerDataKeys::PLAYED_LEVEL_DATA);
        return std::nullopt;
    }
}

bool DataManager::SavePlayedLevelsData(const std::vector<PlayedLevelData>& records) {
    PlayedLevelDataCollection::TextWriter writer;
    // A fresh writer has no earlier text to reuse, so the whole collection is written and no
    // replaced places need naming.
    return SavePlayedLevelsData(records, writer, {});
}

bool DataManager::SavePlayedLevelsData(const std::vector<PlayedLevelData>& records,
                                       PlayedLevelDataCollection::TextWriter& writer,
                                       std::vector<size_t> replaced) {
    std::string_view text;
    try {
        // The result is a view of text the writer keeps, so the writer must not write again before
        // SetString below has used it.
        text = writer.Write(records, std::move(replaced));
    } catch (const std::invalid_argument& error) {
        const std::string message = std::string("Played-level records not saved: ") + error.what();
        Log::Error(message);
        Backends().crashReporter->LogException(message);
        return false;
    }
    return Store().SetString(PlayerDataKeys::PLAYED_LEVEL_DATA, text);
}

bool DataManager::HasTodayScore() {
    const std::string text = Store().GetString(PlayerDataKeys::SCORE_PUBLISH_UTC_TICKS);
    if (text.empty()) {
        return false;
    }
    const int64_t published = ParseInt64(text).value_or(0);
    // The leaderboard day starts at 07:00 UTC: the most recent such instant at or before now.
    const auto now = Backends().clock->UtcNow();
    // At 05:00 on the 10th this gives 07:00 on the 10th, still ahead, so it moves back to 07:00 on
    // the 9th. At 07:00 sharp it equals now and stays.
    auto reset = DateTimeExtensions::StartOfDayUtc(now) + DAILY_SCORE_RESET_HOUR;
    if (reset > now) {
        reset -= std::chrono::days{1};
    }
    // Compared in ticks: a damaged text of 0 lies far outside the range of the engine's time points.
    return published >= ToTicks(reset);
}

void DataManager::SaveScorePublishDate() {
    // Written as decimal text because HasTodayScore parses it with ParseInt64, and in UTC because
    // the reset it is compared with is in UTC.
    Store().SetString(PlayerDataKeys::SCORE_PUBLISH_UTC_TICKS,
                      std::to_string(ToTicks(Backends().clock->UtcNow())));
}

}  // namespace glyphora
