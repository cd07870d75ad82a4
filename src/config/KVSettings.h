#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/PackageReader.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace glyphora {

/// The settings asset: values fixed when the game is built (links, keys, ids, scene names), read from
/// the shipped file "settings/Kelvane.json". A field missing from the file keeps the default written
/// here. Keys, ids and links are configuration, never written to a log: errors name the field only.
class KVSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "settings/Kelvane.json";
    /// The bundled remote-configuration source, relative to the assets root.
    static constexpr std::string_view BUNDLED_REMOTE_CONFIG = "remote-config/default.json";
    static constexpr std::string_view NOT_FOUND_MESSAGE = "The settings file is not found!";
    /// An ad rule book without units or rules.
    static constexpr const char* EMPTY_AD_CONFIG = R"({"adUnitCeilings":[],"placementRules":[]})";

    /// A straight RGBA colour, each channel 0 to 1.
    struct ColorRgba {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 0.0f;
    };

    /// When true, mainSceneName names the scene opened after loading; otherwise "MainScene".
    bool overloadMainSceneName = false;
    std::string mainSceneName = "MainScene";
    /// Least seconds from the start of loading to the consent step.
    float splashDelay = 3.0f;
    /// The registered template of the loading screen; empty for none.
    std::string loadingTemplate;
    std::string analyticsApiKey;
    std::string attributionDevKey;
    std::string appID;
    /// Default of the remote "applovin_max_sdk_key".
    std::string adMediationSdkKey;
    /// The ad rule book of each platform as compact JSON text (an object with "adUnitCeilings" and
    /// "placementRules", members in the file's order); defaults of the per-platform "_ad_config" keys.
    std::string adConfigAndroid = EMPTY_AD_CONFIG;
    std::string adConfigIOS = EMPTY_AD_CONFIG;
    std::string adConfigWebGL = EMPTY_AD_CONFIG;
    int32_t bannerPosition = 0;
    /// When true the banner gets bgBannerColor as background.
    bool setColor = false;
    ColorRgba bgBannerColor;
    bool useRealtimeDatabase = false;
    // Defaults of the remote link keys.
    std::string universalGameUrl;
    std::string androidGameUrl;
    std::string iOSGameUrl;
    std::string androidDeveloperUrl;
    std::string iOSDeveloperUrl;
    std::string supportEmail;
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;
    /// The games service's id of the daily leaderboard.
    std::string dailyLeaderboardId;
    /// Default of the remote "func_server_url_template": an https address ending in the placeholder {0}.
    std::string funcServerUrlTemplate;
    /// Where remote configuration comes from: "file://" + an absolute path (a relative path in the file
    /// is taken from the assets root; an empty or missing field names the bundled file) or an http(s)
    /// address.
    std::string remoteConfigSource;
    /// Least time between two requests to an http(s) source.
    std::chrono::seconds remoteConfigMinimumFetchInterval{60};
    /// The simulated ad network's settings as compact JSON text (SimulatedAdNetworkSettings::FromJson);
    /// an empty object keeps the network's defaults.
    std::string simulatedAdNetwork = "{}";

    /// The service settings for remoteConfigSource and its interval (default limits).
    RemoteConfigSettings RemoteConfigServiceSettings() const;

    /// Reads the settings from `json`; relative file sources are resolved against `assetsRoot`.
    /// std::nullopt when the text is not a JSON object or a field has another type or range; `error`
    /// then names the field, never a value. Unknown fields are ignored with a warning naming them.
    static std::optional<KVSettings> Parse(std::string_view json, const std::filesystem::path& assetsRoot,
                                           std::string& error);

    /// The settings asset, read on the first call from the package reader given to UsePackageReader
    /// (else from the assets root that FindAssetsRoot finds) and kept for the process. Null when the
    /// file is missing or refused (logged once, as an error). Main thread only.
    static const KVSettings* Instance();
    /// Instance(), logging NOT_FOUND_MESSAGE when there is none: for the services that hand its keys on.
    static const KVSettings* InstanceOrLogMissing();
    /// Where the next Instance() reads from; forgets the settings read so far and any overlay
    /// (composition root, tests).
    static void UsePackageReader(PackageReader reader);
    /// Fields that replace the asset's for this run (a JSON object, applied as a merge patch before
    /// the settings are read: a member set to null falls back to the built-in default). Forgets the
    /// settings read so far. Throws std::invalid_argument when `json` is not one JSON object.
    static void UseOverlay(std::string_view json);
};

}  // namespace glyphora
