/*
 * Turns the settings JSON into one KVSettings kept for the process. Instance loads on demand: Load
 * takes the text from the package reader and merges the overlay into it, then Parse checks it
 * field by field through FieldReader and resolves the remote configuration source. Reader, overlay
 * and result sit in one shared record. UsePackageReader and UseOverlay both drop the result, so a
 * pointer taken from Instance earlier must not be used after either call. UsePackageReader drops
 * the overlay too, so it has to come before UseOverlay.
 */
#include "config/KVSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/files/AssetsRoot.h"
#include "engine/log/Log.h"
#include "platform/http/HttpUrl.h"

namespace glyphora {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view FILE_SCHEME = "file://";

// Reads the fields of one settings object. Each read leaves its target alone when the field is absent
// and fails the whole read (naming the field) when it has another type.
class FieldReader {
public:
    // Keeps references to both arguments, so the JSON object and the error text must outlive the
    // reader.
    FieldReader(const Json& object, std::string& error) : object(object), error(error) {}

    template <typename Read>
    void Field(const char* name, Read read) {
        // Noted before the lookup and even after a failure, so UnknownNames counts a name as known
        // whether or not the object has it.
        known.push_back(name);
        const auto found = object.find(name);
        // After the first failure no further value is converted, so the error keeps naming the
        // first bad field in reading order. A field present as null counts as found and fails its
        // type check.
        if (!failed && found != object.end() && !read(*found)) {
            failed = true;
            error = std::string("the field \"") + name + "\" has the wrong type or range";
        }
    }

    void Bool(const char* name, bool& target) {
        Field(name, [&](const Json& value) {
            if (!value.is_boolean()) {
                return false;
            }
            target = value.get<bool>();
            return true;
        });
    }
    void Text(const char* name, std::string& target) {
        Field(name, [&](const Json& value) {
            if (!value.is_string()) {
                return false;
            }
            target = value.get<std::string>();
            return true;
        });
    }
    void Float(const char* name, float& target) {
        Field(name, [&](const Json& value) { return ReadFloat(value, target); });
    }
    void Int32(const char* name, int32_t& target) {
        Field(name, [&](const Json& value) {
            if (!value.is_number_integer()) {
                return false;
            }
            const auto number = value.get<int64_t>();
            // The unsigned test is needed because a value above the int64_t range wraps on
            // conversion: 18446744073709551615 becomes -1 and would pass the two other limits.
            if ((value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) || number < INT32_MIN ||
                number > INT32_MAX) {
                return false;
            }
            target = static_cast<int32_t>(number);
            return true;
        });
    }
    void Seconds(const char* name, std::chrono::seconds& target) {
        Field(name, [&](const Json& value) {
            // The parser stores integers without a minus sign as unsigned, so this refuses -5 as
            // well as 60.0. The ceiling is 4294967295 seconds.
            if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
                return false;
            }
            target = std::chrono::seconds(value.get<uint64_t>());
            return true;
        });
    }
    /// An object kept as its compact JSON text.
    void ObjectText(const char* name, std::string& target) {
        Field(name, [&](const Json& value) {
            if (!value.is_object()) {
                return false;
            }
            target = value.dump();
            return true;
        });
    }
    /// {"r": .., "g": .., "b": .., "a": ..}, all four numbers.
    void Color(const char* name, KVSettings::ColorRgba& target) {
        Field(name, [&](const Json& value) {
            if (!value.is_object()) {
                return false;
            }
            // Filled aside and copied only when all four channels were read, so a missing alpha
            // cannot leave the target half changed.
            KVSettings::ColorRgba color;
            for (const auto& [channel, slot] : {std::pair{"r", &color.r}, std::pair{"g", &color.g},
                                                std::pair{"b", &color.b}, std::pair{"a", &color.a}}) {
                const auto found = value.find(channel);
                if (found == value.end() || !ReadFloat(*found, *slot)) {
                    return false;
                }
            }
            target = color;
            return true;
        });
    }

    bool Failed() const { return failed; }
    /// The names in the object that no read asked for.
    std::vector<std::string> UnknownNames() const {
        std::vector<std::string> unknown;
        for (const auto& [name, value] : object.items()) {
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                unknown.push_back(name);
            }
        }
        return unknown;
    }

private:
    static bool ReadFloat(const Json& value, float& target) {
        if (!value.is_number()) {
            return false;
        }
        const double number = value.get<double>();
        // The range is tested before the cast because converting a double outside float's range is
        // undefined: 1e39 is finite as a double but above the largest float, about 3.4e38, so it
        // is refused.
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return false;
        }
        target = static_cast<float>(number);
        return true;
    }

    const Json& object;
    std::string& error;
    std::vector<std::string> known;
    bool failed = false;
};

// The source as the service takes it: file paths absolute (relative ones from the assets root).
std::optional<std::string> ResolveSource(const std::string& written,
                                         const std::filesystem::path& assetsRoot) {
    // An absent field arrives here as the empty text too, so both cases end at the bundled file
    // under the assets root.
    if (written.empty()) {
        return std::string(FILE_SCHEME) + (assetsRoot / KVSettings::BUNDLED_REMOTE_CONFIG).string();
    }
    if (written.starts_with(FILE_SCHEME)) {
        const std::filesystem::path path(written.substr(FILE_SCHEME.size()));
        if (path.empty()) {
            return std::nullopt;
        }
        // With the assets root /game, the path data/rc.json becomes /game/data/rc.json, while
        // /data/rc.json stays as written. Whether the file exists is not checked here.
        return std::string(FILE_SCHEME) + (path.is_absolute() ? path : assetsRoot / path).string();
    }
    if (IsHttpUrl(written)) {
        return written;
    }
    return std::nullopt;
}

// The loaded flag is kept apart from settings so that a failed load is remembered: true with empty
// settings means tried and refused, and Instance does not read the file again.
struct SharedSettings {
    std::optional<PackageReader> reader;
    std::optional<Json> overlay;
    bool loaded = false;
    std::optional<KVSettings> settings;
};

SharedSettings& Shared() {
    static SharedSettings shared;
    return shared;
}

std::optional<KVSettings> Load(const std::optional<PackageReader>& given,
                               const std::optional<Json>& overlay) {
    // A working copy: a reader made from the found assets root is not stored, so a reload after
    // UseOverlay searches for the folder again.
    std::optional<PackageReader> reader = given;
    if (!reader) {
        const auto root = FindAssetsRoot();
        if (!root) {
            Log::Error("The settings file cannot be read: no assets folder was found");
            return std::nullopt;
        }
        reader.emplace(*root);
    }
    const TextResult text = reader->ReadText(KVSettings::RESOURCE_PATH);
    if (!text.ok) {
        Log::Error("The settings file cannot be read: " + text.error);
        return std::nullopt;
    }
    std::string error;
    std::string json = text.value;
    if (overlay) {
        Json merged = Json::parse(json, nullptr, false);
        // A text that does not parse or is no object skips the merge and goes on unchanged, so
        // Parse reports the fault.
        if (merged.is_object()) {
            // Overlay members replace those of the file, nested objects are merged member by
            // member, and null removes a member. With splashDelay 5 in the file, an overlay of 0
            // reads as 0 and an overlay of null as the default 3.
            merged.merge_patch(*overlay);
            json = merged.dump();
        }
    }
    auto settings = KVSettings::Parse(json, reader->Root(), error);
    if (!settings) {
        Log::Error("The settings file is refused: " + error);
    }
    return settings;
}

}  // namespace

RemoteConfigSettings KVSettings::RemoteConfigServiceSettings() const {
    RemoteConfigSettings settings;
    settings.source = remoteConfigSource;
    settings.minimumFetchInterval = remoteConfigMinimumFetchInterval;
    return settings;
}

std::optional<KVSettings> KVSettings::Parse(std::string_view json, const std::filesystem::path& assetsRoot,
                                            std::string& error) {
    const Json document = Json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the text is not one JSON object";
        return std::nullopt;
    }
    KVSettings settings;
    FieldReader read(document, error);
    // The names are the spellings in the file. A new field needs its read in this list; otherwise
    // its value is ignored and its name is reported as unknown below.
    read.Bool("overloadMainSceneName", settings.overloadMainSceneName);
    read.Text("mainSceneName", settings.mainSceneName);
    read.Float("splashDelay", settings.splashDelay);
    read.Text("loadingTemplate", settings.loadingTemplate);
    read.Text("analyticsApiKey", settings.analyticsApiKey);
    read.Text("attributionDevKey", settings.attributionDevKey);
    read.Text("appID", settings.appID);
    read.Text("adMediationSdkKey", settings.adMediationSdkKey);
    read.ObjectText("adConfigAndroid", settings.adConfigAndroid);
    read.ObjectText("adConfigIOS", settings.adConfigIOS);
    read.ObjectText("adConfigWebGL", settings.adConfigWebGL);
    read.Int32("bannerPosition", settings.bannerPosition);
    read.Bool("setColor", settings.setColor);
    read.Color("bgBannerColor", settings.bgBannerColor);
    read.Bool("useRealtimeDatabase", settings.useRealtimeDatabase);
    read.Text("universalGameUrl", settings.universalGameUrl);
    read.Text("androidGameUrl", settings.androidGameUrl);
    read.Text("iOSGameUrl", settings.iOSGameUrl);
    read.Text("androidDeveloperUrl", settings.androidDeveloperUrl);
    read.Text("iOSDeveloperUrl", settings.iOSDeveloperUrl);
    read.Text("supportEmail", settings.supportEmail);
    read.Text("privacyPolicyUrl", settings.privacyPolicyUrl);
    read.Text("termsOfUseUrl", settings.termsOfUseUrl);
    read.Text("dailyLeaderboardId", settings.dailyLeaderboardId);
    read.Text("funcServerUrlTemplate", settings.funcServerUrlTemplate);
    read.Text("remoteConfigSource", settings.remoteConfigSource);
    read.Seconds("remoteConfigMinimumFetchIntervalSeconds", settings.remoteConfigMinimumFetchInterval);
    read.ObjectText("simulatedAdNetwork", settings.simulatedAdNetwork);
    if (read.Failed()) {
        return std::nullopt;
    }
    const auto source = ResolveSource(settings.remoteConfigSource, assetsRoot);
    if (!source) {
        error = "the field \"remoteConfigSource\" is neither file:// with a path nor http(s)://";
        return std::nullopt;
    }
    settings.remoteConfigSource = *source;
    for (const std::string& name : read.UnknownNames()) {
        Log::Warning("The settings file has a field this game does not know: " + name);
    }
    return settings;
}

const KVSettings* KVSettings::Instance() {
    SharedSettings& shared = Shared();
    if (!shared.loaded) {
        // Set before the load, so a load that throws also counts as done, and later calls return
        // null until UsePackageReader or UseOverlay clears the flag.
        shared.loaded = true;
        shared.settings = Load(shared.reader, shared.overlay);
    }
    return shared.settings ? &*shared.settings : nullptr;
}

const KVSettings* KVSettings::InstanceOrLogMissing() {
    const KVSettings* settings = Instance();
    if (settings == nullptr) {
        Log::Error(NOT_FOUND_MESSAGE);
    }
    return settings;
}

void KVSettings::UsePackageReader(PackageReader reader) {
    SharedSettings& shared = Shared();
    shared.reader = std::move(reader);
    shared.overlay.reset();
    shared.loaded = false;
    shared.settings.reset();
}

void KVSettings::UseOverlay(std::string_view json) {
    // Parsed and checked before the shared record is touched, so a throw leaves the earlier
    // overlay and settings in force.
    Json overlay = Json::parse(json, nullptr, false);
    if (overlay.is_discarded() || !overlay.is_object()) {
        throw std::invalid_argument("the settings overlay is not one JSON object");
    }
    SharedSettings& shared = Shared();
    shared.overlay = std::move(overlay);
    shared.loaded = false;
    shared.settings.reset();
}

}  // namespace glyphora
