#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdNotification.h"
#include "platform/ads/AdPresentation.h"
#include "platform/ads/AdSdkListener.h"

namespace glyphora::test {

/// "<Kind> <unit>", with the error code of failures: one comparable line per notification.
inline std::string Describe(AdNotification::Kind kind, const std::string& unit, const AdError& error = {}) {
    // Indexed by the numeric value of the kind, so the names must stay in the order of the
    // enumeration, and a new kind needs its name at the matching position.
    static const char* const NAMES[] = {"Initialized", "Loaded",        "LoadFailed",
                                        "Displayed",   "DisplayFailed", "Clicked",
                                        "Hidden",      "RevenuePaid",   "RewardReceived"};
    std::string line = NAMES[static_cast<int>(kind)];
    // Initialisation belongs to no ad unit, so its line is the bare name, while a failed load
    // reads like "LoadFailed early -1".
    if (kind != AdNotification::Kind::SdkInitialized) {
        line += " " + unit;
    }
    if (kind == AdNotification::Kind::LoadFailed || kind == AdNotification::Kind::DisplayFailed) {
        line += " " + std::to_string(static_cast<int>(error.code));
    }
    return line;
}

inline std::string Describe(const AdNotification& notification) {
    return Describe(notification.kind, notification.info.adUnitIdentifier, notification.error);
}

inline std::vector<std::string> Describe(const std::vector<AdNotification>& notifications) {
    std::vector<std::string> lines;
    for (const AdNotification& notification : notifications) {
        lines.push_back(Describe(notification));
    }
    return lines;
}

/// Keeps every notification with the thread it came on; tests wait for a count.
class RecordingAdListener : public AdSdkListener {
public:
    struct Entry {
        std::string line;
        std::thread::id thread;
        AdInfo info;
    };

    void OnSdkInitialized(const AdSdkConfiguration&) override {
        Add(AdNotification::Kind::SdkInitialized, {});
    }
    void OnAdLoaded(const AdInfo& info) override { Add(AdNotification::Kind::Loaded, info); }
    void OnAdLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) override {
        // This callback brings no AdInfo, so one is built from the format and unit to give the
        // entry the same shape as the others.
        AdInfo info;
        info.adFormat = format;
        info.adUnitIdentifier = adUnitId;
        Add(AdNotification::Kind::LoadFailed, info, error);
    }
    void OnAdDisplayed(const AdInfo& info) override { Add(AdNotification::Kind::Displayed, info); }
    void OnAdDisplayFailed(const AdInfo& info, const AdError& error) override {
        Add(AdNotification::Kind::DisplayFailed, info, error);
    }
    void OnAdClicked(const AdInfo& info) override { Add(AdNotification::Kind::Clicked, info); }
    void OnAdHidden(const AdInfo& info) override { Add(AdNotification::Kind::Hidden, info); }
    void OnAdRevenuePaid(const AdInfo& info) override { Add(AdNotification::Kind::RevenuePaid, info); }
    void OnRewardReceived(const AdInfo& info, const AdReward&) override {
        Add(AdNotification::Kind::RewardReceived, info);
    }

    /// Waits until `count` notifications arrived; the bound only keeps a broken build from hanging.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        // The condition is tested before waiting too, so notifications that came before the call
        // count, and a spurious wake-up doesn't end the wait. If 10 seconds pass without enough
        // entries, the result is false.
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return entries.size() >= count; });
    }
    std::vector<Entry> Entries() const {
        // The list is copied under the lock, so the caller can go through it while further
        // notifications arrive.
        const std::lock_guard lock(mutex);
        return entries;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Entries takes the lock itself. Holding it here as well would lock the same std::mutex
        // twice on one thread, which it doesn't allow.
        for (const Entry& entry : Entries()) {
            lines.push_back(entry.line);
        }
        return lines;
    }

protected:
    // Runs on the thread that made the callback, which is how the entry gets its thread id. An
    // override has to call this one if WaitFor and Lines are still to see the notification, since
    // the entries are private.
    virtual void Add(AdNotification::Kind kind, const AdInfo& info, const AdError& error = {}) {
        const std::lock_guard lock(mutex);
        entries.push_back({Describe(kind, info.adUnitIdentifier, error), std::this_thread::get_id(), info});
        arrived.notify_all();
    }

private:
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Entry> entries;
};

/// A presentation that keeps what it was asked and, if given a script, answers each full-screen ad at
/// once from inside PresentFullScreen ("displayed", "watched", "clicked", "closed", "failed").
class ScriptedPresentation : public AdPresentation {
public:
    explicit ScriptedPresentation(std::vector<std::string> script = {}) : script(std::move(script)) {}

    void PresentFullScreen(const FullScreenAdView& ad,
                           std::shared_ptr<FullScreenAdControl> control) override {
        // The view, thread and control are stored before the script runs, so an answer given at
        // once finds the ad already on record.
        views.push_back(ad);
        threads.push_back(std::this_thread::get_id());
        // Shared ownership keeps the control alive after this call returns, so a test without a
        // script can still answer the ad later.
        controls.push_back(control);
        for (const std::string& step : script) {
            Answer(*control, step);
        }
    }
    void PresentBanner(const BannerStripView& banner) override { banners.push_back(banner); }
    void RemoveBanner(std::string_view adUnitId) override { removed.emplace_back(adUnitId); }

    static void Answer(FullScreenAdControl& control, const std::string& step) {
        if (step == "displayed") {
            control.Displayed();
        } else if (step == "watched") {
            control.WatchedToEnd();
        } else if (step == "clicked") {
            control.Clicked();
        } else if (step == "closed") {
            control.Closed();
        } else if (step == "failed") {
            control.Failed("no window");
        }
    }

    std::vector<std::string> script;
    std::vector<FullScreenAdView> views;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_ptr<FullScreenAdControl>> controls;
    std::vector<BannerStripView> banners;
    std::vector<std::string> removed;
};

}  // namespace glyphora::test
