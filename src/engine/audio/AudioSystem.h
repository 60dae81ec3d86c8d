#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioSource;

/// The one audio device of the process, its mixer and its sources. Without a sound device (or when asked to) it
/// runs silent: sources still play, advance and end, driven by `Update` with the frame's real time, so that
/// headless runs see clips end on time; nothing is mixed then, since nobody hears it. Main thread only. Never closed: clips and sources may outlive any owner
/// at exit.
class AudioSystem {
public:
    enum class Mode {
        Device, // the system's default device; silent when there is none or the engine runs on the virtual clock
        Silent, // no device even if one exists
    };

    /// Opens the device on the first call; later calls return the same system whatever they ask.
    static AudioSystem& Open(Mode mode = Mode::Device);
    /// `Open(Mode::Device)` unless opened already.
    static AudioSystem& Instance() { return Open(); }

    bool IsSilent() const { return _silent; }
    AudioMixer& Mixer() { return *_mixer; }

    /// Advances silent playback; the frame loop calls it with each frame's unscaled time (with a device,
    /// playback runs on its own clock).
    void Update(double seconds);

    /// Pauses every playing source (application pause) and resumes exactly those. Sources stay "playing".
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    /// Re-applies every source's gain after a mixer change.
    void ApplyGains();

private:
    friend class AudioSource;
    explicit AudioSystem(Mode mode);
    void Advance(double seconds);

    bool _silent = true;
    bool _paused = false;
    void* _device = nullptr;
    void* _context = nullptr;
    bool _advances = false; // silent, with a device that plays nowhere to keep the sources in
    std::unique_ptr<AudioMixer> _mixer;
    std::vector<AudioSource*> _sources; // each source adds and removes itself
};

} // namespace Engine
