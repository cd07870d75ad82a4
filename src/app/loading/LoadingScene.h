#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/player/ResourceItem.h"
#include "engine/event/Event.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/routine/Routine.h"

namespace glyphora {

class KVSettings;
class LoadingCustomizerBase;

/// What the loading scene reads besides the remote configuration and the player data.
struct LoadingSceneSettings {
    /// The settings asset; null when it is missing (the built-in settings then apply and no loading
    /// screen is made).
    const KVSettings* settings = nullptr;
    /// Replaces the settings' splashDelay (the command line's --splash-delay).
    std::optional<float> splashDelay;
    /// Asks the platform for tracking authorisation and calls the answer, at once or later, on the main
    /// thread. Empty: the platform has no such question and nothing is stored.
    std::function<void(std::function<void(ATTiOSConsentStatus)>)> requestTrackingAuthorization;
};

/// The controller of the loading scene: builds the loading screen from the settings' template, then runs
/// the loading routine: progress 8 (the customizer's first steps), 27 (a bounded wait for the services'
/// dependency check), 52 (the customizer's loading steps), 71 (the rest of the splash delay, 3 s more
/// while remote configuration is not fetched), 88 (the consent question when configuration asks for one
/// and none is stored), 100; then the main scene opens beside it and the loading scene closes.
///
/// Every run after the first of the process is a warm start (coldStart false). Main thread only.
class LoadingScene final : public Behaviour {
public:
    static constexpr std::string_view SCENE_NAME = "LoadingScene";
    static constexpr std::string_view DEFAULT_MAIN_SCENE = "MainScene";
    /// The view category of a loading screen that is a view (named after its template).
    static constexpr std::string_view VIEW_CATEGORY = "Popups";
    static constexpr std::string_view GDPR_KEY = "request_gdpr_compliance";
    static constexpr std::string_view CONSENT_EVENT = "data_user_consent";
    /// The wait for the dependency check: at most this many waits of SERVICES_WAIT_SECONDS.
    static constexpr int SERVICES_WAIT_COUNT = 50;
    static constexpr double SERVICES_WAIT_SECONDS = 0.1;
    /// Added to the splash wait while remote configuration is not fetched.
    static constexpr double NOT_FETCHED_EXTRA_SECONDS = 3.0;

    explicit LoadingScene(LoadingSceneSettings settings) : settings(std::move(settings)) {}

    /// True from the 100 % step of the first loading run on, for the rest of the process.
    static bool Initialized() { return initialized; }
    static void ResetForTests() { initialized = false; }

    /// The customizer found on the loading screen; null without one.
    LoadingCustomizerBase* Customizer() const;
    /// The last progress reported; 0 before the first.
    int32_t Progress() const { return progress; }
    /// Raised with every progress report, after the customizer has had it.
    Event<int32_t> progressReported;

    /// Asks for tracking authorisation, builds the loading screen and starts the loading routine.
    void Init();

protected:
    void Start() override { Init(); }

private:
    Routine LoadRoutine();
    void Report(int32_t percent);
    float SplashDelay() const;
    std::string MainSceneName() const;

    LoadingSceneSettings settings;
    Ref<LoadingCustomizerBase> loadingCustomizer;
    int32_t progress = 0;

    static inline bool initialized = false;
};

}  // namespace glyphora
