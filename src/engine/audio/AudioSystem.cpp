#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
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
constexpr int SilentRate = 22050; // frames a second rendered and thrown away in silent mode
constexpr int RenderChunk = 4096; // frames
constexpr double LongestRenderedStep = 2; // seconds; longer steps (a skip in time) are worked out directly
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
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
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

    // Silent mode mixes into a device that plays nowhere, so sources behave exactly as with a real one.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Error(LogTag, "The audio library cannot run without a device (no ALC_SOFT_loopback): sounds end at once");
        return;
    }
    auto openLoopback
        = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    _renderSamples = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    const ALCint attributes[] = { ALC_FREQUENCY, SilentRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0 };
    ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!context || !alcMakeContextCurrent(context) || !_renderSamples) {
        Log::Error(LogTag, "The silent audio device could not be made: sounds end at once");
        _renderSamples = nullptr;
        return;
    }
    _device = device;
    _context = context;
    _scratch.resize(static_cast<size_t>(RenderChunk) * 2);
}

void AudioSystem::Update(double seconds)
{
    if (!_silent || _paused || !_renderSamples || !(seconds > 0))
        return;
    if (seconds > LongestRenderedStep)
        Skip(seconds);
    else
        Advance(seconds);
}

void AudioSystem::Advance(double seconds)
{
    _carry += seconds * SilentRate;
    auto frames = static_cast<long>(std::floor(_carry));
    _carry -= static_cast<double>(frames);
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_renderSamples);
    while (frames > 0) {
        const auto chunk = static_cast<ALCsizei>(std::min<long>(frames, RenderChunk));
        render(static_cast<ALCdevice*>(_device), _scratch.data(), chunk);
        frames -= chunk;
    }
}

// A long jump (the device slept, or a test skips time): one-shots that would have ended stop, loops wrap.
void AudioSystem::Skip(double seconds)
{
    for (AudioSource* source : _sources) {
        ALint state = 0;
        alGetSourcei(source->_id, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING || !source->_clip)
            continue;
        const double length = source->_clip->Length();
        float offset = 0;
        alGetSourcef(source->_id, AL_SEC_OFFSET, &offset);
        const double reached = offset + seconds * source->_pitch;
        if (source->_loop && length > 0)
            alSourcef(source->_id, AL_SEC_OFFSET, static_cast<float>(std::fmod(reached, length)));
        else if (reached >= length)
            alSourceStop(source->_id);
        else
            alSourcef(source->_id, AL_SEC_OFFSET, static_cast<float>(reached));
    }
}

void AudioSystem::SetPaused(bool paused)
{
    if (paused == _paused)
        return;
    _paused = paused;
    for (AudioSource* source : _sources) {
        ALint state = 0;
        alGetSourcei(source->_id, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(source->_id);
            source->_pausedBySystem = true;
        } else if (!paused && source->_pausedBySystem) {
            source->_pausedBySystem = false;
            if (state == AL_PAUSED)
                alSourcePlay(source->_id);
        }
    }
}

void AudioSystem::ApplyGains()
{
    for (AudioSource* source : _sources)
        source->ApplyGain();
}

} // namespace Engine
