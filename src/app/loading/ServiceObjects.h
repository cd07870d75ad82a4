#pragma once

#include <string>
#include <string_view>

#include "app/loading/SDKInitializer.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class TemplateRegistry;

/// The analytics service's object. Its key is configuration of the shipped game, handed in before
/// the object wakes; our service writes locally and sends it nowhere, and it never reaches a log.
class AnalyticsServiceObject final : public Behaviour {
public:
    static constexpr std::string_view TEMPLATE_NAME = "AppMetrica";

    /// Set before the object is made (AppMetricaInitializer).
    static inline std::string apiKey;
    /// Whether the key was there when the object woke.
    bool activatedWithKey = false;

protected:
    void Awake() override { activatedWithKey = !apiKey.empty(); }
};

/// The attribution service's object: the developer key and the application id, written into it once
/// made (AppsFlyerInitializer). Never logged.
class AttributionServiceObject final : public Behaviour {
public:
    static constexpr std::string_view TEMPLATE_NAME = "AppsFlyer";

    std::string devKey;
    std::string appID;
};

/// Registers the two service objects' templates.
void RegisterServiceObjectTemplates(TemplateRegistry& templates);

/// Creates the analytics service's object, handing it "analyticsApiKey" first.
class AppMetricaInitializer final : public SDKInitializer<AppMetricaInitializer> {
public:
    static void Initialize(World& world);

protected:
    void SetSettingsBeforeAwake() override;
};

/// Creates the attribution service's object, then writes "attributionDevKey" and "appID" into it.
class AppsFlyerInitializer final : public SDKInitializer<AppsFlyerInitializer> {
public:
    static void Initialize(World& world);

protected:
    void SetSettingsAfterAwake(Node& created) override;
};

}  // namespace glyphora
