#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

/// One sound's samples: mono, 16-bit, at its own sample rate. Made on any thread; its playback buffer is made
/// on first play, on the main thread, and from then on holds the samples in place of the clip (a piece of music is
/// megabytes). Share it through std::shared_ptr: a source keeps its clip alive.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    size_t SampleCount() const { return _sampleCount; }
    /// Seconds at pitch 1.
    float Length() const;

    /// The playback buffer, made on first call. Main thread only.
    unsigned BufferId() const;

private:
    std::string _name;
    mutable std::vector<int16_t> _samples; // until the playback buffer has them
    size_t _sampleCount;
    int _sampleRate;
    mutable unsigned _buffer = 0;
};

} // namespace Engine
