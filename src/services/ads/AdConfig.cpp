/*
 * Answers which ad unit serves an ad type at an expected eCPM and how far apart a placement's ads
 * must be, from a rule book that is read from and written to JSON. Text passes through
 * FromJsonText, which turns away blank or malformed input, then FromJson, which runs Read over the
 * two member arrays. The readers fill structs that already hold their defaults, so an absent
 * member keeps its default, while a bad one throws UnreadableMember with its path. FromJson turns
 * that exception into a logged warning and an empty result, so a half-read rule book never reaches
 * the caller.
 */
#include "services/ads/AdConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/log/Log.h"

namespace glyphora {
namespace {

/// A known member that cannot be read; the message names the member, never its value.
class UnreadableMember : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Below this an eCPM or a floor counts as zero.
constexpr float SMALLEST_POSITIVE = std::numeric_limits<float>::denorm_min();

// The bound itself also counts as zero. NaN does not, because every comparison with it is false.
bool IsZeroOrLess(float value) {
    return value <= SMALLEST_POSITIVE;
}

// Null means absent. Otherwise the pointer leads into `object` and is valid only while that value
// lives unchanged. A member holding JSON null is present, so the readers refuse it as a wrong
// type.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() ? &*found : nullptr;
}

void ReadText(const nlohmann::json& object, const char* name, const std::string& path, std::string& target) {
    if (const nlohmann::json* member = Member(object, name)) {
        if (!member->is_string()) {
            throw UnreadableMember(path + "." + name);
        }
        target = member->get<std::string>();
    }
}

void ReadFloat(const nlohmann::json& object, const char* name, const std::string& path, float& target) {
    if (const nlohmann::json* member = Member(object, name)) {
        // Anything but a number becomes NaN, and the negated test below holds for NaN as well as
        // for a magnitude beyond float, such as 1e39. It must come before the cast, since
        // converting a double outside float's range is undefined.
        const double value = member->is_number() ? member->get<double>() : std::nan("");
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
            throw UnreadableMember(path + "." + name);
        }
        target = static_cast<float>(value);
    }
}

void ReadAdType(const nlohmann::json& object, const std::string& path, AdType& target) {
    if (const nlohmann::json* member = Member(object, "adType")) {
        const double value = member->is_number() ? member->get<double>() : std::nan("");
        // NaN fails the bounds, and 3.5 differs from its truncation, so both are refused, while 3
        // and 3.0 pass. Any whole 32-bit number is accepted, whether or not AdType has a name for
        // it.
        if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) ||
            value != std::trunc(value)) {
            throw UnreadableMember(path + ".adType");
        }
        target = static_cast<AdType>(static_cast<int32_t>(value));
    }
}

/// The elements of a member array, each an object; an absent member is an empty list.
template <typename Element, typename ReadElement>
std::vector<Element> ReadList(const nlohmann::json& object, const char* name, ReadElement readElement) {
    std::vector<Element> list;
    const nlohmann::json* member = Member(object, name);
    if (member == nullptr) {
        return list;
    }
    if (!member->is_array()) {
        throw UnreadableMember(name);
    }
    for (std::size_t index = 0; index < member->size(); ++index) {
        // The element readers append the member to this path, so the log can say
        // "placementRules[1].interval". One bad element ends the whole reading; it is not skipped.
        const std::string path = std::string(name) + "[" + std::to_string(index) + "]";
        const nlohmann::json& element = (*member)[index];
        if (!element.is_object()) {
            throw UnreadableMember(path);
        }
        list.push_back(readElement(element, path));
    }
    return list;
}

AdConfig Read(const nlohmann::json& value) {
    if (!value.is_object()) {
        throw UnreadableMember("the top level");
    }
    AdConfig config;
    config.adUnitCeilings = ReadList<AdUnitCeiling>(
        value, "adUnitCeilings", [](const nlohmann::json& element, const std::string& path) {
            AdUnitCeiling unit;
            ReadText(element, "adUnit", path, unit.adUnit);
            ReadAdType(element, path, unit.adType);
            ReadFloat(element, "eCPMFloor", path, unit.eCPMFloor);
            return unit;
        });
    config.placementRules = ReadList<PlacementRule>(
        value, "placementRules", [](const nlohmann::json& element, const std::string& path) {
            PlacementRule rule;
            ReadText(element, "placement", path, rule.placement);
            ReadFloat(element, "interval", path, rule.interval);
            return rule;
        });
    return config;
}

/// The double that prints as the float's shortest decimal text, so 4.99f is written 4.99.
double ShortestDecimal(float value) {
    char text[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float,
    // which fits in 32 bytes with room for the terminator strtod needs. A direct cast of 4.99f to
    // double would give about 4.98999977, and the JSON would show that.
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

// Searches the units of `adType` from the highest floor down. With floors 10, 5 and 0, an eCPM of
// 7 passes over 10 and takes 5. With floors 10 and 5 only, an eCPM of 3 reaches neither and falls
// back to 10, while an eCPM of 0 gives none.
std::optional<std::string> AdConfig::GetAdUnit(AdType adType, float eCPM) const {
    // Pointers into adUnitCeilings, so the sort leaves the configuration order of the member
    // itself alone.
    std::vector<const AdUnitCeiling*> units;
    for (const AdUnitCeiling& unit : adUnitCeilings) {
        if (unit.adType == adType) {
            units.push_back(&unit);
        }
    }
    // Stable, so among equal floors the unit listed first stays first. The comparison is a valid
    // ordering only without NaN floors; ReadFloat lets none in.
    std::stable_sort(units.begin(), units.end(), [](const AdUnitCeiling* a, const AdUnitCeiling* b) {
        return a->eCPMFloor > b->eCPMFloor;
    });
    if (units.empty()) {
        return std::nullopt;
    }
    if (IsZeroOrLess(eCPM)) {
        const auto free = std::find_if(units.begin(), units.end(), [](const AdUnitCeiling* unit) {
            return IsZeroOrLess(unit->eCPMFloor);
        });
        return free != units.end() ? std::optional<std::string>((*free)->adUnit) : std::nullopt;
    }
    const auto reached = std::find_if(units.begin(), units.end(),
                                      [eCPM](const AdUnitCeiling* unit) { return unit->eCPMFloor <= eCPM; });
    return reached != units.end() ? (*reached)->adUnit : units.front()->adUnit;
}

float AdConfig::GetShowInterval(std::string_view placement) const {
    // Two full passes, so a rule for the placement wins even when "default" is listed before it.
    // With "default" at 30 and "game" at 60, "game" gives 60 and an unlisted "shop" gives 30.
    for (std::string_view name : {placement, std::string_view("default")}) {
        const auto rule =
            std::find_if(placementRules.begin(), placementRules.end(),
                         [name](const PlacementRule& candidate) { return candidate.placement == name; });
        if (rule != placementRules.end()) {
            return rule->interval;
        }
    }
    return 0.0f;
}

std::optional<AdConfig> AdConfig::FromJsonText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Log::Warning("The ad configuration is empty: no ads will be requested");
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded
    // value, tested next.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        Log::Warning("The ad configuration is not JSON: no ads will be requested");
        return std::nullopt;
    }
    return FromJson(value);
}

std::optional<AdConfig> AdConfig::FromJson(const nlohmann::json& value) {
    try {
        // Only UnreadableMember is handled here; any other exception goes on to the caller.
        return Read(value);
    } catch (const UnreadableMember& error) {
        Log::Warning(std::string("The ad configuration is unreadable at ") + error.what() +
                     ": no ads will be requested");
        return std::nullopt;
    }
}

std::string AdConfig::ToJsonText() const {
    // Ordered objects keep their members as added, where plain json would sort them by name.
    // Starting from array() makes an empty list come out as [] and not as null, which ReadList
    // would refuse.
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    for (const AdUnitCeiling& unit : adUnitCeilings) {
        units.push_back({{"adUnit", unit.adUnit},
                         {"adType", static_cast<int32_t>(unit.adType)},
                         {"eCPMFloor", ShortestDecimal(unit.eCPMFloor)}});
    }
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const PlacementRule& rule : placementRules) {
        rules.push_back({{"placement", rule.placement}, {"interval", ShortestDecimal(rule.interval)}});
    }
    nlohmann::ordered_json config;
    config["adUnitCeilings"] = std::move(units);
    config["placementRules"] = std::move(rules);
    return config.dump();
}

}  // namespace glyphora
