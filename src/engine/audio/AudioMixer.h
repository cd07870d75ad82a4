#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Decibels.h"

namespace glyphora {

/// One output group of the mixer and the name under which its volume is exposed.
struct MixerGroupDefinition {
    std::string name;
    std::string volumeParameter;
};

/// The sound mixer: named output groups, each with one exposed volume parameter in decibels, as a sound
/// designer sets them up. Writing a parameter hands the matching linear gain to the device.
///
/// The device must outlive the mixer. Main thread only.
class AudioMixer {
public:
    /// Declares the groups (numbered in this order) and sets each to 0 dB on the device.
    AudioMixer(AudioDevice& device, std::vector<MixerGroupDefinition> groups);

    /// The group of that name, or none.
    std::optional<MixerGroupId> FindGroup(std::string_view name) const;
    const std::string& GroupName(MixerGroupId group) const;
    size_t GroupCount() const { return groups.size(); }

    /// Sets an exposed parameter, clamped to SILENT_DECIBELS..MAX_DECIBELS (minus infinity and NaN give
    /// SILENT_DECIBELS, which is silent). False, and nothing changes, for a name no group exposes.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The value of an exposed parameter, or none for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    struct Group {
        MixerGroupDefinition definition;
        float decibels = 0.0f;
    };

    Group* FindByParameter(std::string_view parameter);

    AudioDevice& device;
    std::vector<Group> groups;
};

}  // namespace glyphora
