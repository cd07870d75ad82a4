/*
 * Moves ad SDK callbacks from the thread they arrive on to the main thread. Each override packs
 * its arguments and the target into an action and puts it in the MainThreadDispatcher's queue,
 * then returns without waiting for the target to run. Nothing is filtered, merged or changed on
 * the way.
 */
#include "services/ads/MainThreadAdListener.h"

#include "engine/dispatch/MainThreadDispatcher.h"

namespace glyphora {

// Every action owns copies of its arguments and shares the target, so nothing it touches can go away
// before it runs.

void MainThreadAdListener::OnSdkInitialized(const AdSdkConfiguration& configuration) {
    // The capture `target = target` copies the shared pointer into the action. Using the member
    // without it would capture this listener instead, which could be gone when the action runs.
    MainThreadDispatcher::Enqueue(
        [target = target, configuration] { target->OnSdkInitialized(configuration); });
}

void MainThreadAdListener::OnAdLoaded(const AdInfo& info) {
    MainThreadDispatcher::Enqueue([target = target, info] { target->OnAdLoaded(info); });
}

void MainThreadAdListener::OnAdLoadFailed(AdFormat format, const std::string& adUnitId,
                                          const AdError& error) {
    MainThreadDispatcher::Enqueue(
        [target = target, format, adUnitId, error] { target->OnAdLoadFailed(format, adUnitId, error); });
}

void MainThreadAdListener::OnAdDisplayed(const AdInfo& info) {
    MainThreadDispatcher::Enqueue([target = target, info] { target->OnAdDisplayed(info); });
}

void MainThreadAdListener::OnAdDisplayFailed(const AdInfo& info, const AdError& error) {
    MainThreadDispatcher::Enqueue([target = target, info, error] { target->OnAdDisplayFailed(info, error); });
}

void MainThreadAdListener::OnAdClicked(const AdInfo& info) {
    MainThreadDispatcher::Enqueue([target = target, info] { target->OnAdClicked(info); });
}

void MainThreadAdListener::OnAdHidden(const AdInfo& info) {
    MainThreadDispatcher::Enqueue([target = target, info] { target->OnAdHidden(info); });
}

// The handover matters for the eCPM average, which EcpmTracker reads, recalculates and writes back
// without a lock.
void MainThreadAdListener::OnAdRevenuePaid(const AdInfo& info) {
    MainThreadDispatcher::Enqueue([target = target, info] { target->OnAdRevenuePaid(info); });
}

void MainThreadAdListener::OnRewardReceived(const AdInfo& info, const AdReward& reward) {
    MainThreadDispatcher::Enqueue(
        [target = target, info, reward] { target->OnRewardReceived(info, reward); });
}

}  // namespace glyphora
