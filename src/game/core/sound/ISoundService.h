#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/core/resource/IResourceLoader.h"
#include "game/core/sound/ESoundType.h"

namespace Morvane::Template {

class IAddressableService;
class SoundSetting;
class SoundSource;
class UserDataManager;

/// Music and sound effects by `ESoundType`. Callers start a request and drop it; a sound that does not load or is
/// refused plays nothing, silently.
class ISoundService : public IResourceLoader<Engine::AudioClip> {
public:
    virtual Engine::Task<> Initialize(
        Engine::Ref<IAddressableService> addressable, Engine::Ref<UserDataManager> userDataManager)
        = 0;
    virtual Engine::Task<> PlayAsync(ESoundType soundType, bool isSFX = true, bool loop = false, bool fade = false,
        float volumeScale = 1, float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true,
        bool crossfadeLoop = false)
        = 0;
    /// `PlayAsync` for a caller that does not wait: a clip already loaded starts now, without a task; the first
    /// request of a clip loads it and plays it once loaded.
    virtual void Play(ESoundType soundType, bool isSFX = true, bool loop = false, bool fade = false,
        float volumeScale = 1, float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true,
        bool crossfadeLoop = false)
        = 0;
    virtual ESoundType CurrentBgm() const = 0;
    virtual Engine::Task<Engine::Ref<SoundSource>> PlaySfxLoopAsync(
        ESoundType soundType, float volumeScale = 1, float pitch = 1, bool allowDuplicate = true)
        = 0;
    /// The source that plays the effect, or an empty handle when nothing started; keep it to stop a loop.
    virtual Engine::Task<Engine::Ref<SoundSource>> PlaySfxHandleAsync(ESoundType soundType, bool loop = false,
        float volumeScale = 1, float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true)
        = 0;
    /// Stops the source when it is set and playing.
    virtual void StopLoop(const Engine::Ref<SoundSource>& source) = 0;
    virtual Engine::Ref<SoundSetting> GetSoundSetting() const = 0;

protected:
    ~ISoundService() = default;
};

} // namespace Morvane::Template
