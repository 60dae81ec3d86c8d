#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/scene/Component.h"
#include "game/core/sound/ISoundService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

class UserSettingModel;

/// The game's sound service on the boot object. Music plays on two alternating sources, so a new track fades in
/// while the old one fades out, and a long looping track can crossfade into itself; effects play on a growing pool
/// of sources, at most `_maxSameClipCount` copies of one clip at once. Volumes reach the mixer's "BGM" and "SFX"
/// parameters in decibels. Clips are the recipes of the content's "sounds" folder, keyed by the member name of
/// their `ESoundType`. Main thread only.
class SoundManager final : public Engine::Component, public ISoundService {
public:
    FIELDS(SoundManager, _poolSize, _maxSameClipCount, _expandablePool)

    static constexpr float BgmLoopCrossfadeDuration = 3.0f; // seconds
    static constexpr float BgmFadeDuration = 0.5f; // seconds
    static constexpr const char* Label = "Sound";

    /// The setting asset whose volumes the mixer follows.
    void SetSettingData(Engine::Ref<SoundSetting> setting) { _settingData = std::move(setting); }

    Engine::Task<> Initialize(
        Engine::Ref<IAddressableService> addressable, Engine::Ref<UserDataManager> userDataManager) override;
    Engine::Task<> PlayAsync(ESoundType soundType, bool isSFX = true, bool loop = false, bool fade = false,
        float volumeScale = 1, float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true,
        bool crossfadeLoop = false) override;
    void Play(ESoundType soundType, bool isSFX = true, bool loop = false, bool fade = false, float volumeScale = 1,
        float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true, bool crossfadeLoop = false) override;
    ESoundType CurrentBgm() const override { return _currentBgm; }
    Engine::Task<Engine::Ref<SoundSource>> PlaySfxLoopAsync(
        ESoundType soundType, float volumeScale = 1, float pitch = 1, bool allowDuplicate = true) override;
    Engine::Task<Engine::Ref<SoundSource>> PlaySfxHandleAsync(ESoundType soundType, bool loop = false,
        float volumeScale = 1, float pitch = 1, float pitchRandomness = 0, bool allowDuplicate = true) override;
    void StopLoop(const Engine::Ref<SoundSource>& source) override;
    Engine::Ref<SoundSetting> GetSoundSetting() const override { return _settingData; }

    Engine::Task<std::shared_ptr<const Engine::AudioClip>> LoadAsync(std::string key) override;
    std::shared_ptr<const Engine::AudioClip> Get(const std::string& key) override;
    void ClearAll();

    /// The effect sources made so far and the music source now heard, for tools and tests.
    size_t SfxPoolSize() const { return _sfxPool.size(); }
    Engine::Ref<SoundSource> CurrentBgmSource() const { return _currentBgmSource; }
    Engine::Ref<SoundSource> OtherBgmSource() const;

    /// The clip key of a type: its member name.
    const std::string& GetSoundKey(ESoundType type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitializeAudioSources();
    Engine::Ref<SoundSource> MakeSource(const char* group);
    void ApplyVolume();
    void Start(ESoundType soundType, const std::shared_ptr<const Engine::AudioClip>& clip, bool isSFX, bool loop,
        bool fade, float volumeScale, float pitch, float pitchRandomness, bool allowDuplicate, bool crossfadeLoop);
    void HandleBgmSoundChanged(const float& value);
    void HandleSfxSoundChanged(const float& value);
    Engine::Ref<SoundSource> PlaySFX(const std::shared_ptr<const Engine::AudioClip>& clip, bool loop, float volumeScale,
        float pitch, float pitchRandomness, bool allowDuplicate);
    Engine::Ref<SoundSource> GetAvailableSfxSource();
    void PlayBGM(
        const std::shared_ptr<const Engine::AudioClip>& clip, bool loop, bool fade, float pitch, bool crossfadeLoop);
    void StopBgmLoopMonitor();
    void FadeOutAndStop(const Engine::Ref<SoundSource>& source, float duration);
    void ReleaseFinishedSfx();
    Engine::Task<> WatchFinishedSfxAsync();
    Engine::Task<> CrossfadeLoopMonitorAsync(
        std::shared_ptr<const Engine::AudioClip> clip, float pitch, Engine::CancellationToken token);

    int _poolSize = 20;
    int _maxSameClipCount = 3;
    bool _expandablePool = true;
    Engine::Ref<SoundSetting> _settingData;

    Engine::Ref<IAddressableService> _addressable;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<UserSettingModel> _userSettingModel; // whose volume events this listens to
    std::unordered_map<ESoundType, std::string> _soundKeyCache;
    std::unordered_map<std::string, std::shared_ptr<const Engine::AudioClip>> _clipCache;
    /// The loaded clips again by the sound they play, for the many hit sounds of a tick.
    std::unordered_map<ESoundType, std::shared_ptr<const Engine::AudioClip>> _clipByType;
    std::map<const Engine::AudioClip*, int> _playingCount; // keyed by clips the busy list keeps alive
    std::vector<Engine::Owned<SoundSource>> _sources; // everything made, owned here
    std::vector<Engine::Ref<SoundSource>> _sfxPool;
    std::vector<Engine::Ref<SoundSource>> _busySources;
    std::vector<std::shared_ptr<const Engine::AudioClip>> _busyClips;
    Engine::Ref<SoundSource> _bgmSource01, _bgmSource02, _currentBgmSource;
    std::optional<Engine::CancellationSource> _bgmLoopCts;
    ESoundType _currentBgm = ESoundType::None;
};

} // namespace Morvane::Template
