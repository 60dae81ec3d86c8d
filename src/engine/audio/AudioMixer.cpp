/*
 * Turns decibel volumes into linear gains: SetFloat stores a group's level, then has the audio
 * system push new gains to its sources, which read Gain back.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float SilentDb = -80;
constexpr float LoudestDb = 20;
} // namespace

float AudioMixerGroup::Gain() const
{
    // -20 dB gives 0.1; the floor gives exactly 0, not the formula's 0.0001.
    return _volumeDb <= SilentDb ? 0.0f : std::pow(10.0f, _volumeDb / 20.0f);
}

AudioMixer::AudioMixer(AudioSystem& system)
    : _system(system)
{
    // Group hands out pointers into this vector, so adding a group later could leave them
    // dangling.
    _groups.emplace_back("BGM");
    _groups.emplace_back("SFX");
}

AudioMixerGroup* AudioMixer::Group(std::string_view name)
{
    for (auto& group : _groups)
        if (group.Name() == name)
            return &group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    AudioMixerGroup* group = Group(parameter);
    // NaN would pass through clamp unchanged.
    if (!group || std::isnan(decibels))
        return false;
    group->_volumeDb = std::clamp(decibels, SilentDb, LoudestDb);
    _system.ApplyGains();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    for (const auto& group : _groups)
        if (group.Name() == parameter)
            return group.VolumeDb();
    return std::nullopt;
}

} // namespace Engine
