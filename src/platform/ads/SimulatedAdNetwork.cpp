/*
 * Puts a clock, a lock and a worker thread around the ad simulation, which has none of its own. An
 * SDK call takes the lock and changes or reads the simulation; the notifications it causes wait
 * there until the worker finds them due and hands them to the listener with the lock released. Ads
 * go to the presentation on the calling thread, also after the lock is released, and the answers
 * come back through a control that changes the simulation the same way.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/ads/AdNetworkSimulation.h"

namespace glyphora {

// Shared by the SDK object, its worker and, weakly, the show controls. The mutex guards the
// simulation, both callbacks, the key and the stop flag; the epoch is constant and needs no lock.
struct SimulatedAdNetworkState {
    using SteadyClock = std::chrono::steady_clock;

    explicit SimulatedAdNetworkState(SimulatedAdNetworkSettings settings) : simulation(std::move(settings)) {}

    double Now() const { return std::chrono::duration<double>(SteadyClock::now() - epoch).count(); }
    // Rounds up so that a wait does not end just short of the due time: on a nanosecond clock
    // 1.0000000004 s becomes 1000000001 ns, not 1000000000.
    SteadyClock::time_point TimePointOf(double seconds) const {
        return epoch + std::chrono::ceil<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    }

    /// Runs `change` on the simulation under the lock and wakes the worker, whose next due time may have
    /// moved.
    template <typename Change>
    auto Update(Change&& change) {
        const std::lock_guard lock(mutex);
        // Notifying before the change is fine: the worker needs this lock to go on, so it sees the
        // finished change.
        wake.notify_one();
        // The clock is read under the lock, so the times the simulation receives follow the order
        // of the calls and do not decrease.
        return change(simulation, Now());
    }

    const SteadyClock::time_point epoch = SteadyClock::now();
    mutable std::mutex mutex;
    std::condition_variable wake;
    AdNetworkSimulation simulation;
    std::shared_ptr<AdSdkListener> listener;
    std::shared_ptr<AdPresentation> presentation;
    std::string sdkKey;
    bool stopping = false;
};

namespace {

// An exception leaving the worker's thread function would terminate the process; caught here, it
// costs only the one notification.
void Deliver(AdSdkListener& listener, const AdNotification& notification) {
    try {
        DeliverAdNotification(listener, notification);
    } catch (const std::exception& error) {
        PlatformLog::Error(std::string("An ad notification handler failed: ") + error.what());
    } catch (...) {
        PlatformLog::Error("An ad notification handler failed");
    }
}

void RunWorker(SimulatedAdNetworkState& state) {
    std::unique_lock lock(state.mutex);
    // The flag is checked between batches, so on stopping the batch in hand is still delivered
    // while whatever is pending in the simulation is dropped.
    while (!state.stopping) {
        const std::optional<double> due = state.simulation.NextDueTime();
        if (!due) {
            state.wake.wait(lock);
            continue;
        }
        if (*due > state.Now()) {
            // Any wake leads back to the top, where the due time is read again. If the next one is
            // due at 5.0 s and a call at 2.0 s schedules another for 2.5 s, the notify ends this
            // wait and the next lasts until 2.5 s.
            state.wake.wait_until(lock, state.TimePointOf(*due));
            continue;
        }
        const std::vector<AdNotification> notifications = state.simulation.TakeDue(state.Now());
        // The copy keeps the listener alive for the whole batch even if SetListener replaces it
        // meanwhile. With no listener set, the notifications taken are lost.
        const std::shared_ptr<AdSdkListener> listener = state.listener;
        // Handlers may call the SDK, which locks this non-recursive mutex; holding it here would
        // deadlock.
        lock.unlock();
        for (const AdNotification& notification : notifications) {
            if (listener) {
                Deliver(*listener, notification);
            }
        }
        lock.lock();
    }
}

/// The presentation's handle on one show. It holds the network weakly, so answers after the network is
/// gone are ignored.
class ShowControl final : public FullScreenAdControl {
public:
    ShowControl(std::weak_ptr<SimulatedAdNetworkState> network, AdNetworkSimulation::ShowId id)
        : network(std::move(network)), id(id) {}

    void Displayed() override {
        Answer([this](AdNetworkSimulation& simulation, double now) { simulation.Displayed(id, now); });
    }
    void WatchedToEnd() override {
        Answer([this](AdNetworkSimulation& simulation, double now) { simulation.WatchedToEnd(id, now); });
    }
    void Clicked() override {
        Answer([this](AdNetworkSimulation& simulation, double now) { simulation.Clicked(id, now); });
    }
    void Closed() override {
        Answer([this](AdNetworkSimulation& simulation, double now) { simulation.Closed(id, now); });
    }
    void Failed(std::string_view reason) override {
        // Capturing the view is enough because Update runs the change before it returns.
        Answer([this, reason](AdNetworkSimulation& simulation, double now) {
            simulation.Failed(id, reason, now);
        });
    }

private:
    template <typename Change>
    void Answer(Change&& change) {
        // The locked pointer also keeps the state alive until the update is done, should the
        // network be destroyed meanwhile.
        if (const std::shared_ptr<SimulatedAdNetworkState> state = network.lock()) {
            state->Update(change);
        }
    }

    std::weak_ptr<SimulatedAdNetworkState> network;
    AdNetworkSimulation::ShowId id;
};

}  // namespace

// The worker uses the shared state at once, so that member must be declared before the thread. A
// raw pointer suffices because the destructor joins the thread before the state is released.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkSettings settings)
    : shared(std::make_shared<SimulatedAdNetworkState>(std::move(settings))),
      worker([state = shared.get()] { RunWorker(*state); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        const std::lock_guard lock(shared->mutex);
        // Set under the lock so that the worker cannot check the flag, miss the notify and then
        // sleep on.
        shared->stopping = true;
        shared->wake.notify_one();
    }
    // The worker needs the lock to leave its wait, hence the inner scope. This must not run on the
    // worker itself, as a thread cannot join itself.
    worker.join();
}

void SimulatedAdNetwork::SetPresentation(std::shared_ptr<AdPresentation> presentation) {
    const std::lock_guard lock(shared->mutex);
    shared->presentation = std::move(presentation);
}

void SimulatedAdNetwork::SetListener(std::shared_ptr<AdSdkListener> listener) {
    const std::lock_guard lock(shared->mutex);
    shared->listener = std::move(listener);
}

void SimulatedAdNetwork::SetHasUserConsent(bool) {}

void SimulatedAdNetwork::SetSdkKey(std::string_view sdkKey) {
    const std::lock_guard lock(shared->mutex);
    shared->sdkKey = std::string(sdkKey);
}

void SimulatedAdNetwork::SetUserId(std::string_view) {}

void SimulatedAdNetwork::InitializeSdk() {
    const bool hasKey = shared->Update([this](AdNetworkSimulation& simulation, double now) {
        // The key has to be set before this call. Without one the simulation is left untouched, so
        // a later call with a key can still initialise it.
        if (shared->sdkKey.empty()) {
            return false;
        }
        simulation.Initialize(now);
        return true;
    });
    if (!hasKey) {
        PlatformLog::Warning("The ad SDK has no SDK key and stays uninitialised");
    }
}

bool SimulatedAdNetwork::IsInitialized() const {
    const std::lock_guard lock(shared->mutex);
    return shared->simulation.IsInitialized();
}

void SimulatedAdNetwork::LoadInterstitial(std::string_view adUnitId) {
    shared->Update([adUnitId](AdNetworkSimulation& simulation, double now) {
        simulation.Load(AdFormat::Interstitial, adUnitId, now);
    });
}

bool SimulatedAdNetwork::IsInterstitialReady(std::string_view adUnitId) const {
    const std::lock_guard lock(shared->mutex);
    return shared->simulation.IsReady(AdFormat::Interstitial, adUnitId);
}

void SimulatedAdNetwork::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
    ShowFullScreen(AdFormat::Interstitial, adUnitId, placement);
}

void SimulatedAdNetwork::LoadRewardedAd(std::string_view adUnitId) {
    shared->Update([adUnitId](AdNetworkSimulation& simulation, double now) {
        simulation.Load(AdFormat::Rewarded, adUnitId, now);
    });
}

bool SimulatedAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const {
    const std::lock_guard lock(shared->mutex);
    return shared->simulation.IsReady(AdFormat::Rewarded, adUnitId);
}

void SimulatedAdNetwork::ShowRewardedAd(std::string_view adUnitId, std::string_view placement) {
    ShowFullScreen(AdFormat::Rewarded, adUnitId, placement);
}

void SimulatedAdNetwork::ShowFullScreen(AdFormat format, std::string_view adUnitId,
                                        std::string_view placement) {
    std::shared_ptr<AdPresentation> presentation;
    const auto start = shared->Update([&](AdNetworkSimulation& simulation, double now) {
        // Copied in the same locked step that decides the show, so the presentation that was
        // checked is the one used below, whatever SetPresentation does in between.
        presentation = shared->presentation;
        return simulation.StartShow(format, adUnitId, placement, presentation != nullptr, now);
    });
    if (!start) {
        return;
    }
    const auto control = std::make_shared<ShowControl>(shared, start->id);
    try {
        // Called without the lock because the presentation may answer through the control before
        // it returns, and each answer takes the lock.
        presentation->PresentFullScreen(start->view, control);
    } catch (const std::exception& error) {
        // Reports the failure to the simulation, which would otherwise wait for an answer that may
        // not come.
        control->Failed(error.what());
    }
}

void SimulatedAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    shared->Update([adUnitId, position](AdNetworkSimulation& simulation, double now) {
        simulation.CreateBanner(adUnitId, position, now);
    });
}

void SimulatedAdNetwork::SetBannerExtraParameter(std::string_view adUnitId, std::string_view name,
                                                 std::string_view value) {
    // Plain lock without a wake, and no call to the presentation: a strip already on screen keeps
    // its look until a later ShowBanner presents it again.
    const std::lock_guard lock(shared->mutex);
    shared->simulation.SetBannerExtraParameter(adUnitId, name, value);
}

void SimulatedAdNetwork::SetBannerBackgroundColor(std::string_view adUnitId, AdColor color) {
    const std::lock_guard lock(shared->mutex);
    shared->simulation.SetBannerBackgroundColor(adUnitId, color);
}

void SimulatedAdNetwork::ShowBanner(std::string_view adUnitId) {
    std::shared_ptr<AdPresentation> presentation;
    const auto strip = shared->Update([&](AdNetworkSimulation& simulation, double now) {
        presentation = shared->presentation;
        return simulation.ShowBanner(adUnitId, presentation != nullptr, now);
    });
    if (strip) {
        // Needs no null check: a strip is returned only when a presentation was there.
        presentation->PresentBanner(*strip);
    }
}

void SimulatedAdNetwork::HideBanner(std::string_view adUnitId) {
    std::shared_ptr<AdPresentation> presentation;
    const bool wasShown = shared->Update([&](AdNetworkSimulation& simulation, double) {
        presentation = shared->presentation;
        return simulation.HideBanner(adUnitId);
    });
    // Hiding does not depend on a presentation, so it may have been cleared since the banner was
    // shown.
    if (wasShown && presentation) {
        presentation->RemoveBanner(adUnitId);
    }
}

bool SimulatedAdNetwork::IsTablet() const {
    const std::lock_guard lock(shared->mutex);
    return shared->simulation.Settings().tablet;
}

std::optional<AdInfo> SimulatedAdNetwork::GetLoadedAdInfo(std::string_view adUnitId) const {
    const std::lock_guard lock(shared->mutex);
    return shared->simulation.LoadedAdInfo(adUnitId);
}

}  // namespace glyphora
