/*
 * Keeps a list of groups whose position doubles as the group id on the device. Volume changes are
 * looked up by parameter name, limited, stored in decibels and passed on as linear gain, so the
 * stored level and the device stay in step.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace glyphora {

AudioMixer::AudioMixer(AudioDevice& device, std::vector<MixerGroupDefinition> definitions) : device(device) {
    groups.reserve(definitions.size());
    for (MixerGroupDefinition& definition : definitions) {
        groups.push_back(Group{std::move(definition)});
        // The group was just appended, so its index is the size minus one.
        device.SetGroupGain(static_cast<MixerGroupId>(groups.size() - 1), 1.0f);
    }
}

std::optional<MixerGroupId> AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].definition.name == name) {
            return static_cast<MixerGroupId>(i);
        }
    }
    return std::nullopt;
}

const std::string& AudioMixer::GroupName(MixerGroupId group) const {
    // An id outside the list throws std::out_of_range.
    return groups.at(static_cast<size_t>(group)).definition.name;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Group* group = FindByParameter(parameter);
    if (group == nullptr) {
        return false;
    }
    // NaN fails the comparison and so becomes -80; 25 becomes 20, and -100 becomes -80.
    group->decibels = decibels > SILENT_DECIBELS ? std::min(decibels, MAX_DECIBELS) : SILENT_DECIBELS;
    // The pointer's offset within the vector gives back the group's id.
    device.SetGroupGain(static_cast<MixerGroupId>(group - groups.data()), DecibelsToGain(group->decibels));
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const Group& group : groups) {
        if (group.definition.volumeParameter == parameter) {
            return group.decibels;
        }
    }
    return std::nullopt;
}

AudioMixer::Group* AudioMixer::FindByParameter(std::string_view parameter) {
    for (Group& group : groups) {
        if (group.definition.volumeParameter == parameter) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace glyphora
