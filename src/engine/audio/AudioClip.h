#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// One sound's samples: mono, 16-bit, at its own sample rate. Made on any thread; its playback buffer is made
/// on first play, on the main thread. Share it through std::shared_ptr: a source keeps its clip alive.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    std::span<const int16_t> Samples() const { return _samples; }
    /// Seconds at pitch 1.
    float Length() const;

    /// The playback buffer, made on first call. Main thread only.
    unsigned BufferId() const;

private:
    std::string _name;
    std::vector<int16_t> _samples;
    int _sampleRate;
    mutable unsigned _buffer = 0;
};

} // namespace Engine
