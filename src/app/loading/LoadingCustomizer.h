#pragma once

#include <optional>
#include <string>

#include "app/loading/LoadingCustomizerBase.h"
#include "engine/node/Ref.h"

namespace glyphora {

class CrashReporter;
class LoadingProgress;
class PackageReader;

/// What the game's loading steps read from; both must outlive the customizer.
struct LoadingCustomizerBackends {
    const PackageReader& files;
    CrashReporter& crashReporter;
};

/// The game's loading steps. Before loading: the host object (once per process) and the audio mixer.
/// After the services: the player data, the dictionary and pack catalogue of the current language
/// (only when another language is loaded), on a cold start the popup database, the played-level
/// records, and the device measurement while none is stored. Consent is asked with the consent popup.
/// Main thread only.
class LoadingCustomizer final : public LoadingCustomizerBase {
public:
    static constexpr std::string_view GAME_LANGUAGE_PROPERTY = "game_lang";

    explicit LoadingCustomizer(LoadingCustomizerBackends backends) : backends(backends) {}

    /// The language whose dictionary and catalogue are loaded; none before the first load of the process
    /// and while the catalogue of the current language could not be loaded.
    static const std::optional<std::string>& LoadedLangCode() { return loadedLangCode; }
    static void ResetForTests() { loadedLangCode.reset(); }

    /// The host object's template.
    std::string hostManager{"HostManager"};
    /// Shows the progress; none leaves it unseen.
    Ref<LoadingProgress> progressView;

    void OnRequestGDPRConsent(ConsentAction consentAction) override;
    Routine OnAfterSDKsInitialized(bool coldStart) override;
    Routine OnBeforeLoadingStarted(bool coldStart) override;
    void OnProgressChanged(int32_t progress) override;
    void OnAfterLoad() override {}

private:
    void LoadLanguageData(const std::string& language);
    void LoadPopupDatabase();

    LoadingCustomizerBackends backends;

    static inline std::optional<std::string> loadedLangCode;
};

}  // namespace glyphora
