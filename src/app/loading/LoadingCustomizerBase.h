#pragma once

#include <functional>
#include <optional>

#include "engine/node/Behaviour.h"
#include "engine/routine/Routine.h"

namespace glyphora {

/// The hook through which a game adds its own steps to the loading sequence. It lives on the loading
/// screen's template instance; LoadingScene finds it there and calls it at fixed points of its routine.
/// `coldStart` is true on the first loading run of the process. Main thread only.
class LoadingCustomizerBase : public Behaviour {
public:
    /// true = consent given, false = refused, no value = no answer.
    using ConsentAction = std::function<void(std::optional<bool>)>;

    /// Asks the player for data-processing consent; `consentAction` must be called exactly once.
    virtual void OnRequestGDPRConsent(ConsentAction consentAction) = 0;
    /// The game's loading steps, run to their end once the services have answered (or the wait ran out).
    virtual Routine OnAfterSDKsInitialized(bool coldStart) = 0;
    /// Run to its end before anything else is loaded.
    virtual Routine OnBeforeLoadingStarted(bool coldStart) = 0;
    /// Progress in percent: 8, 27, 52, 71, 88, 100.
    virtual void OnProgressChanged(int32_t progress) = 0;
    /// Called once the main scene is open, before the loading scene closes.
    virtual void OnAfterLoad() = 0;
};

}  // namespace glyphora
