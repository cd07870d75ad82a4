// The ad configuration (the "_ad_config" remote values and the settings asset's default), read and
// asked for a unit of every type and the interval of a placement.
#include "FuzzSupport.h"

#include "services/ads/AdConfig.h"

#include <cmath>

using namespace glyphora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    const std::optional<AdConfig> config = AdConfig::FromJsonText(fuzz::AsText(data, size));
    if (!config) {
        return 0;
    }
    for (const AdType type : {AdType::INTERSTITIAL, AdType::BANNER, AdType::REWARDED_VIDEO, AdType::MREC}) {
        for (const float eCPM : {-1.0f, 0.0f, 0.5f, 5.0f, 1e30f}) {
            (void)config->GetAdUnit(type, eCPM);
        }
    }
    (void)config->GetShowInterval("game");
    (void)config->GetShowInterval("default");
    const std::optional<AdConfig> again = AdConfig::FromJsonText(config->ToJsonText());
    fuzz::Expect(again == config, "a configuration reads back as written");
    return 0;
}
