/*
 * Runs the loading sequence as one routine: it puts up the loading screen, lets the customizer on
 * it do the game's steps, waits for services and the splash time, asks for consent if needed, then
 * opens the main scene and closes itself. A missing template or customizer skips the customizer's
 * steps but does not stop the sequence. The static initialized flag tells the first run of the
 * process from later ones.
 */
#include "app/loading/LoadingScene.h"

#include <memory>

#include "app/loading/LoadingCustomizerBase.h"
#include "config/FirebaseManagersParent.h"
#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "data/player/DataManager.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "engine/views/ViewRegistry.h"
#include "services/analytics/AndroidIosFirebaseAnalyticsManager.h"
#include "ui/base/DialogHost.h"

namespace glyphora {
namespace {

void SendConsentEvent(bool consent) {
    if (AndroidIosFirebaseAnalyticsManager* analytics = AndroidIosFirebaseAnalyticsManager::Instance()) {
        analytics->SendEvent(LoadingScene::CONSENT_EVENT, consent ? "True" : "False", int32_t{0});
    } else {
        Log::Warning("No analytics component: the consent answer is not reported");
    }
}

}  // namespace

LoadingCustomizerBase* LoadingScene::Customizer() const {
    return loadingCustomizer.Get();
}

void LoadingScene::Init() {
    if (settings.requestTrackingAuthorization) {
        // The callback captures nothing, so an answer that arrives after this scene has closed is
        // still stored.
        settings.requestTrackingAuthorization(
            [](ATTiOSConsentStatus status) { DataManager::SetATTConsentStatus(status); });
    }
    const std::string templateName = settings.settings != nullptr ? settings.settings->loadingTemplate : "";
    Node* screen = templateName.empty() ? nullptr : GetWorld().Instantiate(templateName);
    LoadingCustomizerBase* found =
        screen != nullptr ? screen->GetBehaviour<LoadingCustomizerBase>() : nullptr;
    if (found == nullptr) {
        Log::Error("The loading template is missing or carries no loading customizer");
    }
    loadingCustomizer = found != nullptr ? Ref<LoadingCustomizerBase>(*found) : Ref<LoadingCustomizerBase>();
    // A loading screen made as a view starts hidden; it moves in like any other screen.
    if (ViewRegistry* views = DialogHost::Views(); screen != nullptr && views != nullptr) {
        views->Show(VIEW_CATEGORY, templateName);
    }
    StartRoutine(LoadRoutine());
}

// The stored value changes first, so a customizer or listener that reads it sees the new
// percentage.
void LoadingScene::Report(int32_t percent) {
    progress = percent;
    if (LoadingCustomizerBase* customizer = Customizer()) {
        customizer->OnProgressChanged(percent);
    }
    progressReported.Raise(percent);
}

// The scene's own value wins, then the shared settings, then the default of KVSettings.
float LoadingScene::SplashDelay() const {
    if (settings.splashDelay) {
        return *settings.splashDelay;
    }
    return settings.settings != nullptr ? settings.settings->splashDelay : KVSettings{}.splashDelay;
}

// An override may be empty; LoadRoutine then opens no main scene and leaves the loading scene
// open.
std::string LoadingScene::MainSceneName() const {
    if (settings.settings != nullptr && settings.settings->overloadMainSceneName) {
        return settings.settings->mainSceneName;
    }
    return std::string(DEFAULT_MAIN_SCENE);
}

Routine LoadingScene::LoadRoutine() {
    const double startTime = GetWorld().GetClock().GameTime();
    co_await NextFrame();

    Report(8);
    // The customizer is looked up afresh at each step instead of being held as a pointer across
    // the waits.
    if (LoadingCustomizerBase* customizer = Customizer()) {
        co_await customizer->OnBeforeLoadingStarted(!initialized);
    }

    Report(27);
    // The status is tested before each wait, so ready services cost no time. After
    // SERVICES_WAIT_COUNT waits loading goes on without them.
    for (int waits = 0; !FirebaseManagersParent::GetDependencyStatus() && waits < SERVICES_WAIT_COUNT;
         ++waits) {
        co_await WaitForSeconds(SERVICES_WAIT_SECONDS);
    }

    Report(52);
    if (LoadingCustomizerBase* customizer = Customizer()) {
        co_await customizer->OnAfterSDKsInitialized(!initialized);
    }

    Report(71);
    // Time already spent loading counts towards the splash: with a delay of 3 seconds and 2 used,
    // 1 remains. After 5 used seconds the value is -2, which also eats into the extra time added
    // below.
    double remaining = SplashDelay() - (GetWorld().GetClock().GameTime() - startTime);
    if (!RCManager::IsFetched()) {
        remaining += NOT_FETCHED_EXTRA_SECONDS;
    }
    if (remaining > 0.0) {
        co_await WaitForSeconds(remaining);
    }

    Report(88);
    // Without a customizer there is nobody to ask, so the question waits for a later start.
    LoadingCustomizerBase* asker = Customizer();
    // Asks only when the remote flag is on and no consent is stored.
    if (asker != nullptr && RCManager::GetBool(GDPR_KEY) && !DataManager::HasGDPRConsent()) {
        // Shared with the answer callback, which may outlive this routine (the scene closed meanwhile).
        const auto requestProcessed = std::make_shared<bool>(false);
        // No answer stores nothing, yet still ends the wait. A given answer is saved before the
        // event is sent, so missing analytics loses only the report.
        asker->OnRequestGDPRConsent([requestProcessed](std::optional<bool> consent) {
            if (consent) {
                DataManager::SetHasGDPRConsent(*consent);
                SendConsentEvent(*consent);
            }
            *requestProcessed = true;
        });
        WaitUntil answered([requestProcessed] { return *requestProcessed; });
        co_await answered;
    }

    Report(100);
    // Set after both customizer steps, so both see a cold start on the first run.
    initialized = true;

    const std::string mainScene = MainSceneName();
    if (!mainScene.empty()) {
        // Opened additively, so the loading scene and this routine stay alive to finish the steps
        // below.
        SceneOperation opening = GetWorld().Scenes().Open(mainScene, SceneOpenMode::Additive);
        co_await opening;
    }
    if (LoadingCustomizerBase* customizer = Customizer()) {
        customizer->OnAfterLoad();
    }
    if (mainScene.empty()) {
        co_return;
    }
    // Closing its own scene comes last. Loader::ReopenLoading waits for exactly this before it
    // opens the loading scene again.
    SceneOperation closing = GetWorld().Scenes().Close(std::string(SCENE_NAME));
    co_await closing;
}

}  // namespace glyphora
