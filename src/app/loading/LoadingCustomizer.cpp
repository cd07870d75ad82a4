/*
 * Carries out the game's own loading steps when LoadingScene calls them. The host object and audio
 * mixer come first, then player data, language data, popups and records. A failed step is logged
 * or reported and the run goes on, so a missing file does not stall the loading screen. The static
 * loadedLangCode carries over between runs and spares reloading an unchanged language.
 */
#include "app/loading/LoadingCustomizer.h"

#include <exception>

#include "app/loading/HostManager.h"
#include "app/loading/LanguageData.h"
#include "app/screens/LoadingProgress.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/ports/CrashReporter.h"
#include "data/records/PlayedLevelsDataManager.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "engine/views/PopupManager.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/audio/AudioMixerHelper.h"
#include "services/device/PerformanceManager.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/GDPRDialog.h"

namespace glyphora {
namespace {

std::string CurrentLanguage() {
    const Localization* localization = Localization::Instance();
    return localization != nullptr ? localization->CurrentLanguageCode() : "en";
}

}  // namespace

void LoadingCustomizer::OnRequestGDPRConsent(ConsentAction consentAction) {
    // A consent popup that cannot be shown answers "no answer" at once, so loading never waits for it.
    ConsentAction shared = std::move(consentAction);
    // The action is passed on without being moved, so it can still be called here when no popup
    // was made.
    if (GDPRDialog::Show("", "", shared) == nullptr) {
        Log::Error("The consent popup cannot be shown; loading goes on without an answer");
        shared(std::nullopt);
    }
}

Routine LoadingCustomizer::OnBeforeLoadingStarted(bool coldStart) {
    static_cast<void>(coldStart);
    // Instantiate is reached only while no host has woken; a host's Awake sets the flag that this
    // test reads on later runs.
    if (!HostManager::Initialized() && GetWorld().Instantiate(hostManager) == nullptr) {
        Log::Error("The host object cannot be made from " + hostManager);
    }
    AudioMixerHelper::Instance();
    co_await NextFrame();
}

Routine LoadingCustomizer::OnAfterSDKsInitialized(bool coldStart) {
    DataManager::Init();
    Log::Info("DataManager inited!");

    const std::string language = CurrentLanguage();
    // The code is recorded only further down, once packs are present, so a first load that yields
    // no packs is repeated on the next run. A catalogue cut short by a bad entry still has packs
    // and counts as loaded.
    if (loadedLangCode != language) {
        LoadLanguageData(language);
    }
    if (coldStart) {
        LoadPopupDatabase();
        co_await NextFrame();
    }
    PlayedLevelsDataManager::Init();
    Log::Info("Playedlevelsinited!");
    // A language whose catalogue did not load is tried again by the next loading run (the main
    // scene's guard starts one), instead of counting as loaded.
    if (!PacksDataManager::Instance().Packs().empty()) {
        loadedLangCode = language;
    }

    if (!PerformanceManager::IsPerformanceCalculated()) {
        co_await PerformanceManager::CalculatePerformance();
    }
    co_await NextFrame();
    Log::Info("Loading steps finished");
}

// The two loads are independent: unreadable word files are reported, and the packs are loaded all
// the same.
void LoadingCustomizer::LoadLanguageData(const std::string& language) {
    AndroidIOSAnalyticsManager::SetUserProperty(GAME_LANGUAGE_PROPERTY, language);
    if (!LanguageData::LoadWords(backends.files, language, WordsDataManager::Instance())) {
        backends.crashReporter.LogException("The word files of " + language + " cannot be read");
    }
    Log::Info("LangData loaded!");
    LanguageData::LoadPacks(backends.files, language, backends.crashReporter);
    Log::Info("PackData loaded!");
}

// Exceptions from the database end here as a log entry and a crash report, because one escaping
// would break off the loading routine that awaits this step.
void LoadingCustomizer::LoadPopupDatabase() {
    PopupManager* popups = DialogHost::Popups();
    if (popups == nullptr) {
        Log::Error("No popup layer: the popup database is not loaded");
        return;
    }
    try {
        popups->Database().LoadFrom(backends.files);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        backends.crashReporter.LogException(error.what());
    }
}

// Without a view the percentage is dropped and loading is unaffected.
void LoadingCustomizer::OnProgressChanged(int32_t progress) {
    if (LoadingProgress* view = progressView.Get()) {
        view->SetTarget(progress);
    }
}

}  // namespace glyphora
