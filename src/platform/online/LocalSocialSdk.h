#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/analytics/JsonLinesJournal.h"
#include "platform/online/SocialSdk.h"

namespace glyphora {

/// The social network's SDK with no network: it initialises at the next Poll, and each activation is
/// one JSON line {"kind": "activate_app"} in `social/activations.jsonl` under the player's state
/// folder (JsonLinesJournal). Main thread only.
class LocalSocialSdk final : public SocialSdk {
public:
    LocalSocialSdk(const std::filesystem::path& stateDir, AnalyticsClock clock);

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> completion) override;
    void ActivateApp() override;
    std::size_t Poll() override;

private:
    JsonLinesJournal journal;
    bool initialized = false;
    std::vector<std::function<void()>> waiting;
    bool initializing = false;
};

}  // namespace glyphora
