#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/base/Object.h"

#include <cstdint>

namespace Morvane::Template {

/// One audio source of the sound service, as an object so that handles to it and its volume tweens end with it.
/// `PlayId` tells one start from the next: a handle kept from an earlier start can see that the source has since
/// been given to another sound.
class SoundSource final : public Engine::Object {
public:
    explicit SoundSource(Engine::AudioMixerGroup* output)
        : _source(output)
    {
    }

    Engine::AudioSource& Source() { return _source; }
    const Engine::AudioSource& Source() const { return _source; }
    bool IsPlaying() const { return _source.IsPlaying(); }
    uint64_t PlayId() const { return _playId; }

    /// Starts the clip that is set and counts a new start.
    void Play()
    {
        ++_playId;
        _source.Play();
    }

private:
    Engine::AudioSource _source;
    uint64_t _playId = 0;
};

} // namespace Morvane::Template
