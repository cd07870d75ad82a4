/*
 * Registers templates that each add one service behaviour, and creates the objects through
 * short-lived initializers whose overridden hook passes the keys. An initializer can be a plain
 * local because the made object and the flag live in static members of its base. The templates
 * must be registered before either Initialize runs.
 */
#include "app/loading/ServiceObjects.h"

#include "config/KVSettings.h"
#include "engine/node/TemplateRegistry.h"

namespace glyphora {

void RegisterServiceObjectTemplates(TemplateRegistry& templates) {
    templates.Register(std::string(AnalyticsServiceObject::TEMPLATE_NAME),
                       [](Node& node) { node.AddBehaviour<AnalyticsServiceObject>(); });
    templates.Register(std::string(AttributionServiceObject::TEMPLATE_NAME),
                       [](Node& node) { node.AddBehaviour<AttributionServiceObject>(); });
}

void AppMetricaInitializer::Initialize(World& world) {
    AppMetricaInitializer initializer;
    initializer.InitializeObject(world, AnalyticsServiceObject::TEMPLATE_NAME);
}

void AppMetricaInitializer::SetSettingsBeforeAwake() {
    if (const KVSettings* settings = KVSettings::InstanceOrLogMissing()) {
        // Goes into a static because no object exists yet; Awake then reads it to set
        // activatedWithKey.
        AnalyticsServiceObject::apiKey = settings->analyticsApiKey;
    }
}

void AppsFlyerInitializer::Initialize(World& world) {
    AppsFlyerInitializer initializer;
    initializer.InitializeObject(world, AttributionServiceObject::TEMPLATE_NAME);
}

void AppsFlyerInitializer::SetSettingsAfterAwake(Node& created) {
    const KVSettings* settings = KVSettings::InstanceOrLogMissing();
    AttributionServiceObject* attribution = created.GetBehaviour<AttributionServiceObject>();
    // Either one missing leaves both fields untouched, yet InitializeObject still sets initialized
    // afterwards.
    if (settings == nullptr || attribution == nullptr) {
        return;
    }
    attribution->devKey = settings->attributionDevKey;
    attribution->appID = settings->appID;
}

}  // namespace glyphora
