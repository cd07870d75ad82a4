#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/AssetsRoot.h"
#include "engine/localization/LocalizationFiles.h"
#include "ui/DialogsTestSupport.h"
#include "ui/rewards/RewardAnalytics.h"
#include "ui/rewards/RewardedVideoAds.h"

namespace glyphora::test {

/// The ad manager as the rewards see it, driven by the test: whether a video may be shown, and the
/// notifications raised when the test says so.
class ScriptedRewardedVideoAds final : public RewardedVideoAds {
public:
    bool IsInitialized() const override { return initialized; }
    bool CanShowRewardedVideo(std::string_view placement) const override {
        return canShow && placement != disabledPlacement;
    }
    void ShowRewardedVideoIfLoaded(std::string_view placement) override {
        if (CanShowRewardedVideo(placement)) {
            shown.emplace_back(placement);
        }
    }

    bool initialized = true;
    bool canShow = true;
    std::string disabledPlacement;
    std::vector<std::string> shown;
};

class RecordingRewardAnalytics final : public RewardAnalytics {
public:
    void LogGiftCoinsReceived(int32_t coins) override { gifts.push_back(coins); }
    std::vector<int32_t> gifts;
};

/// The dialogs fixture with the shop registered, the shipped English texts, the scripted ads and the
/// reward analytics installed.
class RewardsTest : public DialogsTest {
protected:
    RewardsTest() {
        Localization::Install(std::make_unique<Localization>(
            *store, ReadFromAssetsFolder(FindAssetsRoot().value_or(std::filesystem::path())), "en"));
        PopupEntry entry;
        entry.name = "ShopPopup";
        popups.Database().Register(entry);
        ServeAndFetch("{}");  // every remote key at its default
        RewardedVideoAds::Install(&ads);
        RewardAnalytics::Install(&rewardAnalytics);
    }
    ~RewardsTest() override {
        RewardedVideoAds::Install(nullptr);
        RewardAnalytics::Install(nullptr);
    }

    ScriptedRewardedVideoAds ads;
    RecordingRewardAnalytics rewardAnalytics;
};

}  // namespace glyphora::test
