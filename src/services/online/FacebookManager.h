#pragma once

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class ApplicationEvents;
class SocialSdk;

/// Reports app activations to the social network's SDK: when created and whenever the app returns
/// from the background. An SDK not yet initialised is initialised first and the activation reported
/// when that completes. Main thread only.
class FacebookManager final : public Behaviour {
public:
    /// Both must outlive this behaviour.
    FacebookManager(SocialSdk& sdk, ApplicationEvents& application) : sdk(sdk), application(application) {}

protected:
    void Awake() override;

private:
    void ReportActivation();

    SocialSdk& sdk;
    ApplicationEvents& application;
    Subscription pauseSubscription;
};

}  // namespace glyphora
