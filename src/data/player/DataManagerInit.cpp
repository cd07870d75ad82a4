// DataManager: the start of a process (Init), the data-format upgrades and the days-played sequence.

#include "data/common/DottedVersion.h"
#include "data/common/SaturatedMath.h"
#include "data/player/DataManager.h"
#include "data/player/PlayerDataKeys.h"
#include "data/ports/PlayerDataAnalytics.h"
#include "data/ports/PromoBannerRewards.h"
#include "data/time/DateHelper.h"
#include "engine/log/Log.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <unordered_map>

namespace glyphora {

namespace {

constexpr std::string_view VERSION_1_4_6 = "1.4.6";
constexpr std::string_view VERSION_1_5_0 = "1.5.0";
constexpr int32_t UPGRADED_DAYS_PLAYED_LIMIT = 4;

}  // namespace

void DataManager::Init() {
    if (initialized) {
        return;
    }
    const std::string& applicationVersion = Backends().applicationVersion;
    const std::string storedVersion = DataVersion();
    if (storedVersion != applicationVersion) {
        Backends().analytics->SetUserProperty("app_version", applicationVersion);
        if (!storedVersion.empty()) {
            RunUpgrades(storedVersion);
        }
    }
    Store().SetString(PlayerDataKeys::DATA_VERSION, applicationVersion);
    SetStartedAmount(SaturatedAdd(StartedAmount(), 1));
    UpdateDaysPlayedSequence();
    PayCoinsLeftInFlight();
    // Assigning the token drops an earlier subscription first, so there is never more than one.
    promoRewardSubscription = PromoBannerRewards::OnRewardedActionPerformed.Subscribe(
        [](int32_t coins, const std::string& /*placement*/, const std::string& /*bannerName*/) {
            SetCoins(SaturatedAdd(Coins(), coins));
        });
    initialized = true;
}

void DataManager::RunUpgrades(std::string_view storedVersion) {
    std::optional<DottedVersion> current = DottedVersion::Parse(storedVersion);
    if (!current) {
        Log::Warning("Stored data version \"" + std::string(storedVersion) +
                     "\" is not a dotted numeric version; no data upgrade runs");
        return;
    }
    // An upgrade never runs past the application's own version: a build numbered below an upgrade
    // (a development build) must not rewrite data it already wrote in the current format.
    const std::optional<DottedVersion> application = DottedVersion::Parse(Backends().applicationVersion);
    if (!application) {
        Log::Warning("Application version \"" + Backends().applicationVersion +
                     "\" is not a dotted numeric version; no data upgrade runs");
        return;
    }
    const auto isDue = [&](std::string_view upgrade) {
        const DottedVersion target = *DottedVersion::Parse(upgrade);
        return *current < target && target <= *application;
    };
    if (isDue(VERSION_1_4_6)) {
        UpgradePlayedLevelsTo146();
        Store().SetString(PlayerDataKeys::DATA_VERSION, VERSION_1_4_6);
        current = DottedVersion::Parse(VERSION_1_4_6);
        Log::Info("Data format successfully upgraded to ver 1.4.6");
    }
    if (isDue(VERSION_1_5_0)) {
        UpgradeDaysPlayedTo150();
        Store().SetString(PlayerDataKeys::DATA_VERSION, VERSION_1_5_0);
        Log::Info("Data format successfully upgraded to ver 1.5.0");
    }
}

void DataManager::UpgradePlayedLevelsTo146() {
    const std::optional<std::vector<PlayedLevelData>> records = LoadPlayedLevelsData();
    if (!records) {
        return;
    }
    // One record per local level id, at the place where the id first appeared; the one with the most
    // tries wins, the earlier one on a tie.
    std::vector<PlayedLevelData> kept;
    std::unordered_map<std::string, std::size_t> placeOfId;
    for (const PlayedLevelData& record : *records) {
        const auto [place, isNew] = placeOfId.try_emplace(record.LocalLevelId(), kept.size());
        if (isNew) {
            kept.push_back(record);
        } else if (kept[place->second].tries < record.tries) {
            kept[place->second] = record;
        }
    }
    SavePlayedLevelsData(kept);
}

void DataManager::UpgradeDaysPlayedTo150() {
    // Runs before this start is counted.
    SetDaysPlayedSequence(std::min(StartedAmount() / 2, UPGRADED_DAYS_PLAYED_LIMIT));
}

void DataManager::UpdateDaysPlayedSequence() {
    const int32_t today = DateHelper::BorderedDayNumberFrom1970(*Backends().clock);
    const int64_t daysSinceLast = static_cast<int64_t>(today) - LastPlayedDay();
    if (daysSinceLast > 1) {
        SetDaysPlayedSequence(1);
    } else if (daysSinceLast == 1) {
        SetDaysPlayedSequence(SaturatedAdd(DaysPlayedSequence(), 1));
    }
    SetLastPlayedDay(today);
}

}  // namespace glyphora
