/*
 * Holds a clip's samples until first play, when BufferId hands them to OpenAL and, on success,
 * drops its own copy; the sample count and rate are kept apart from them.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace Engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : _name(std::move(name))
    , _samples(std::move(samples))
    , _sampleCount(_samples.size())
    , _sampleRate(sampleRate > 0 ? sampleRate : 44100)
{
}

AudioClip::~AudioClip()
{
    if (_buffer != 0 && alcGetCurrentContext())
        alDeleteBuffers(1, &_buffer);
}

float AudioClip::Length() const
{
    // 66150 samples at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(_sampleCount) / _sampleRate);
}

unsigned AudioClip::BufferId() const
{
    if (_buffer == 0 && alcGetCurrentContext() && !_samples.empty()) {
        alGetError(); // an earlier call's failure is not this one's
        alGenBuffers(1, &_buffer);
        alBufferData(_buffer, AL_FORMAT_MONO16, _samples.data(),
            static_cast<ALsizei>(_samples.size() * sizeof(int16_t)), _sampleRate);
        // OpenAL has copied the samples by now. Swapping with an empty vector frees the memory,
        // which clear() would not.
        if (alGetError() == AL_NO_ERROR)
            std::vector<int16_t>().swap(_samples);
    }
    return _buffer;
}

} // namespace Engine
