/*
 * Drives one OpenAL source and keeps beside it what the library does not: a start time set while
 * stopped, and whether a pause came from the system or the caller. With a device, state and
 * position are asked of OpenAL; in silent mode NoteState copies the state after calls that may
 * change it and AdvanceSilently moves the position. The gain is recomputed when the volume, the
 * output or the mixer changes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr float LowestPitch = 0.01f;
constexpr float HighestPitch = 8;
} // namespace

AudioSource::AudioSource(AudioMixerGroup* output)
    : _output(output)
{
    AudioSystem& system = AudioSystem::Instance();
    alGenSources(1, &_id);
    alSourcei(_id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(_id, AL_ROLLOFF_FACTOR, 0);
    system._sources.push_back(this);
    // Must be set before NoteState, which does nothing unless the source is silent.
    _silent = system.IsSilent();
    NoteState();
    ApplyGain();
}

AudioSource::~AudioSource()
{
    AudioSystem& system = AudioSystem::Instance();
    std::erase(system._sources, this);
    if (_id != 0 && alcGetCurrentContext()) {
        alSourceStop(_id);
        alSourcei(_id, AL_BUFFER, 0);
        alDeleteSources(1, &_id);
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // OpenAL refuses a new buffer on a playing or paused source. Stop also drops a start time
    // meant for the old clip.
    Stop();
    alSourcei(_id, AL_BUFFER, clip ? static_cast<ALint>(clip->BufferId()) : 0);
    _clip = std::move(clip);
    NoteState();
}

void AudioSource::SetOutput(AudioMixerGroup* group)
{
    _output = group;
    ApplyGain();
}

void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    alSourcei(_id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = std::clamp(pitch, LowestPitch, HighestPitch);
    alSourcef(_id, AL_PITCH, _pitch);
}

void AudioSource::ApplyGain()
{
    alSourcef(_id, AL_GAIN, _volume * (_output ? _output->Gain() : 1.0f));
}

void AudioSource::Play()
{
    // A paused source would otherwise resume where it was instead of starting over.
    alSourceStop(_id);
    _pausedBySystem = false;
    if (!_clip) {
        NoteState();
        return;
    }
    if (_startTime)
        alSourcef(_id, AL_SEC_OFFSET, *_startTime);
    _position = _startTime.value_or(0);
    _startTime.reset();
    alSourcePlay(_id);
    // Started during a system pause, the source is held and marked, so SetPaused(false) sets it
    // going and IsPlaying is already true.
    if (AudioSystem::Instance().IsPaused()) {
        alSourcePause(_id);
        _pausedBySystem = true;
    }
    NoteState();
}

void AudioSource::Stop()
{
    alSourceStop(_id);
    _pausedBySystem = false;
    _startTime.reset();
    NoteState();
}

void AudioSource::Pause()
{
    alSourcePause(_id);
    _pausedBySystem = false;
    NoteState();
}

void AudioSource::UnPause()
{
    if (State() != AL_PAUSED || _pausedBySystem)
        return;
    // The caller's pause turns into a system one: the source stays paused now and resumes with the
    // rest.
    if (AudioSystem::Instance().IsPaused())
        _pausedBySystem = true;
    else {
        alSourcePlay(_id);
        NoteState();
    }
}

int AudioSource::State() const
{
    if (_silent)
        return _state;
    ALint state = 0;
    alGetSourcei(_id, AL_SOURCE_STATE, &state);
    return state;
}

void AudioSource::NoteState()
{
    if (!_silent)
        return;
    ALint state = 0;
    alGetSourcei(_id, AL_SOURCE_STATE, &state);
    _state = state;
    if (state != AL_PLAYING && state != AL_PAUSED)
        _position = 0;
}

void AudioSource::AdvanceSilently(double seconds)
{
    const double length = static_cast<double>(_clip->SampleCount()) / _clip->SampleRate();
    // At position 1.9 of a 2 s clip, 0.1 s at pitch 2 reaches 2.1: a loop wraps to 0.1, a one-shot
    // stops and NoteState resets its position to 0.
    double reached = _position + seconds * _pitch;
    if (reached >= length) {
        // A clip of no length stops even when looping, since fmod by 0 gives NaN.
        if (!_loop || !(length > 0)) {
            alSourceStop(_id);
            NoteState();
            return;
        }
        reached = std::fmod(reached, length);
    }
    _position = reached;
}

bool AudioSource::IsPlaying() const
{
    const int state = State();
    return state == AL_PLAYING || (state == AL_PAUSED && _pausedBySystem);
}

float AudioSource::Time() const
{
    const int state = State();
    if (state != AL_PLAYING && state != AL_PAUSED)
        return _startTime.value_or(0);
    if (_silent)
        return static_cast<float>(_position);
    float offset = 0;
    alGetSourcef(_id, AL_SEC_OFFSET, &offset);
    return offset;
}

void AudioSource::SetTime(float seconds)
{
    // The last sample is the furthest a source can be put; at the length itself it would refuse.
    const float last = _clip ? ClipLength() - 1.0f / static_cast<float>(_clip->SampleRate()) : 0.0f;
    // An empty clip makes the limit negative; max keeps clamp's bounds in order.
    seconds = std::clamp(seconds, 0.0f, std::max(last, 0.0f));
    const int state = State();
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcef(_id, AL_SEC_OFFSET, seconds);
        _position = seconds;
    } else
        _startTime = seconds;
}

} // namespace Engine
