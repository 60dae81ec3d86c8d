#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <optional>

namespace Engine {

class AudioMixerGroup;

/// Plays one clip at a time, once or looping, at a volume and a pitch (the clip is resampled: pitch 2 plays an
/// octave up in half the time), through a mixer group. Main thread only; the group must outlive the source
/// (groups live as long as the audio system).
class AudioSource {
public:
    explicit AudioSource(AudioMixerGroup* output = nullptr);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetOutput(AudioMixerGroup* group);
    AudioMixerGroup* Output() const { return _output; }

    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    /// 0..1, multiplied by the group's gain.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    /// Playback rate, above 0 (clamped to 0.01..8).
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }

    /// Starts the clip from its beginning, or from the time set while stopped.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// True from `Play` until the clip ends or is stopped or paused; a system-wide pause leaves it true.
    bool IsPlaying() const;
    /// Play position in clip seconds (at pitch 1).
    float Time() const;
    void SetTime(float seconds);
    /// The clip's length in seconds, 0 without a clip.
    float ClipLength() const { return _clip ? _clip->Length() : 0; }

private:
    friend class AudioSystem;
    void ApplyGain();
    /// The library's state of the source (playing, paused, stopped or not yet played).
    int State() const;
    /// Takes the state from the library after a call that may have changed it.
    void NoteState();
    /// Moves a playing source on by `seconds` of silent playback (see `AudioSystem`).
    void AdvanceSilently(double seconds);

    unsigned _id = 0;
    // In silent mode nothing is mixed, so only this source's calls and the system's advance move it: its state and
    // its position (clip seconds) are kept here then, and not asked of the library.
    bool _silent = false;
    int _state = 0;
    double _position = 0;
    std::shared_ptr<const AudioClip> _clip;
    AudioMixerGroup* _output = nullptr;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
    bool _pausedBySystem = false;
    std::optional<float> _startTime;
};

} // namespace Engine
