#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/QuietDeviceSearch.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {
constexpr const char* LogTag = "Audio";
constexpr int SilentRate = 22050; // the format of the device that plays nowhere; nothing is ever rendered to it
} // namespace

AudioSystem& AudioSystem::Open(Mode mode)
{
    // Never destroyed: clips and sources held by statics may go away after it at exit. Only the device is
    // closed then; what is freed later finds no context and skips its calls.
    static AudioSystem* system = [mode] {
        auto* made = new AudioSystem(mode);
        FrameLoop::AddSystem(FramePhase::PostLateUpdate, 0, [made] { made->Update(Time::UnscaledDeltaTime()); });
        std::atexit([] {
            ALCcontext* context = alcGetCurrentContext();
            ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
            alcMakeContextCurrent(nullptr);
            if (context)
                alcDestroyContext(context);
            if (device)
                alcCloseDevice(device);
        });
        return made;
    }();
    return *system;
}

AudioSystem::AudioSystem(Mode mode)
    : _mixer(std::make_unique<AudioMixer>(*this))
{
    // On the virtual clock (tests, the off-screen driver) sound follows that clock, which a device would not.
    if (mode == Mode::Device && Time::IsVirtual()) {
        Log::Info(LogTag, "On the virtual clock: the game runs silent");
        mode = Mode::Silent;
    }
    if (mode == Mode::Device) {
        ALCdevice* device = nullptr;
        {
            QuietDeviceSearch quiet;
            device = alcOpenDevice(nullptr);
        }
        if (device) {
            ALCcontext* context = alcCreateContext(device, nullptr);
            if (context && alcMakeContextCurrent(context)) {
                _device = device;
                _context = context;
                _silent = false;
                Log::Info(LogTag, "Playing on \"{}\"", alcGetString(device, ALC_DEVICE_SPECIFIER));
                return;
            }
            if (context)
                alcDestroyContext(context);
            alcCloseDevice(device);
        }
        Log::Info(LogTag, "No sound device: the game runs silent");
    }

    // Silent mode keeps its sources on a device that plays nowhere, so they behave exactly as with a real one; the
    // frame loop moves them on (see `Advance`).
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error(LogTag, "The audio library cannot run without a device (no ALC_SOFT_loopback): sounds end at once");
        return;
    }
    auto openLoopback
        = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    const ALCint attributes[] = { ALC_FREQUENCY, SilentRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0 };
    ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Error(LogTag, "The silent audio device could not be made: sounds end at once");
        return;
    }
    _device = device;
    _context = context;
    _advances = true;
}

void AudioSystem::Update(double seconds)
{
    if (!_silent || _paused || !_advances || !(seconds > 0))
        return;
    Advance(seconds);
}

// Nothing is heard in silent mode, so nothing is mixed: each playing source's position moves on by the frame's time at
// its pitch, as a mixer would move it, a one-shot that reaches its end stops and a loop wraps. A frame of any length,
// a skip in time among them, takes one step.
void AudioSystem::Advance(double seconds)
{
    for (AudioSource* source : _sources)
        if (source->_state == AL_PLAYING && source->_clip)
            source->AdvanceSilently(seconds);
}

void AudioSystem::SetPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    for (AudioSource* source : _sources) {
        const int state = source->State();
        if (paused && state == AL_PLAYING) {
            alSourcePause(source->_id);
            source->_pausedBySystem = true;
        } else if (!paused && source->_pausedBySystem) {
            source->_pausedBySystem = false;
            if (state == AL_PAUSED)
                alSourcePlay(source->_id);
        }
        source->NoteState();
    }
}

void AudioSystem::ApplyGains()
{
    for (AudioSource* source : _sources)
        source->ApplyGain();
}

} // namespace Engine
