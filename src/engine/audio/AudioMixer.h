#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A group that sources play through, with one volume in decibels that scales every source of the group.
/// Lives as long as its mixer; main thread only.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name)
        : _name(std::move(name))
    {
    }

    const std::string& Name() const { return _name; }
    float VolumeDb() const { return _volumeDb; }
    /// The linear gain of the volume: 0 dB is 1, -80 dB and below is silence.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string _name;
    float _volumeDb = 0;
};

/// The mixer: groups "BGM" and "SFX", each with its volume exposed as the parameter of the same name in
/// decibels (0 dB full, -80 dB silent). Owned by the audio system; main thread only.
class AudioMixer {
public:
    explicit AudioMixer(class AudioSystem& system);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The group of that name, or nothing.
    AudioMixerGroup* Group(std::string_view name);

    /// Sets an exposed parameter; false for a name the mixer does not expose. Values are clamped to -80..+20 dB.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    AudioSystem& _system;
    std::vector<AudioMixerGroup> _groups;
};

} // namespace Engine
