/*
 * Plays music and effects on sources it creates itself, with clips loaded once by name and then
 * cached. Requests resolve a type to a clip, and Start sends it either to the effect pool or to
 * the pair of music sources. A sweep started in OnCreate runs each frame to release finished
 * effects, and the copy limit depends on the counts it lowers. Music swaps its current source on
 * every crossfade, and a cancellable monitor does the same to loop a track into itself. Initialize
 * must make the sources before music can start.
 */
#include "game/core/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/device/AtomicFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/sound/SoundSetting.h"
#include "game/core/sound/SoundSource.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(SoundManager);

namespace {

constexpr const char* BgmGroup = "BGM";
constexpr const char* SfxGroup = "SFX";
constexpr const char* SoundFolder = "sounds";

// Full volume 1 gives 0 dB and 0.5 gives about -6 dB. The floor of 0.0001 turns a volume of 0 into
// -80 dB, where the logarithm of zero would be minus infinity.
float ToDecibels(float volume)
{
    return 20.0f * std::log10(std::max(volume, 0.0001f));
}

// The loader that Initialize hands to the catalogue for sounds. The location is taken by value so
// that the coroutine has its own copy while it is suspended.
Engine::Task<std::shared_ptr<const Engine::AudioClip>> SynthesizeRecipe(Engine::AssetLocation location)
{
    const std::optional<std::string> text = Engine::AtomicFile::ReadText(location.file);
    if (!text)
        throw std::runtime_error("the recipe cannot be read");
    co_return co_await Engine::SoundLibrary::SynthesizeAsync(location.key, *text);
}

} // namespace

void SoundManager::OnCreate()
{
    WatchFinishedSfxAsync().Forget();
}

void SoundManager::OnDestroy()
{
    // Takes off the handlers that Initialize subscribed, so that a setting or user model that
    // outlives this component does not call into it.
    if (_settingData)
        _settingData->OnVolumeChanged().Unsubscribe(this, &SoundManager::ApplyVolume);
    if (_userSettingModel) {
        _userSettingModel->OnBgmSoundChanged.Unsubscribe(this, &SoundManager::HandleBgmSoundChanged);
        _userSettingModel->OnSfxSoundChanged.Unsubscribe(this, &SoundManager::HandleSfxSoundChanged);
    }
    StopBgmLoopMonitor();
}

// Writes to the setting only. The mixer follows through ApplyVolume, which is subscribed to the
// setting's change event.
void SoundManager::HandleBgmSoundChanged(const float& value)
{
    if (_settingData)
        _settingData->SetBgmVolume(value);
}

void SoundManager::HandleSfxSoundChanged(const float& value)
{
    if (_settingData)
        _settingData->SetSfxVolume(value);
}

Engine::Task<> SoundManager::Initialize(
    Engine::Ref<IAddressableService> addressable, Engine::Ref<UserDataManager> userDataManager)
{
    _addressable = std::move(addressable);
    _userDataManager = std::move(userDataManager);
    if (_addressable) {
        Engine::AssetCatalogue& catalogue = _addressable->Catalogue();
        const auto labels = catalogue.Labels();
        // The label check keeps a repeated Initialize from adding the kind twice.
        if (std::find(labels.begin(), labels.end(), Label) == labels.end())
            catalogue.AddKind<Engine::AudioClip>(Label, SoundFolder, { ".sound" }, &SynthesizeRecipe);
    }
    // Comes before the lobby music below, because PlayBGM does nothing without a current source.
    InitializeAudioSources();
    if (_settingData) {
        _settingData->OnVolumeChanged().Subscribe(this, &SoundManager::ApplyVolume);
        // The subscription covers later changes only, so the present volumes are pushed once here.
        ApplyVolume();
    }
    // An already stored model means its events are subscribed; a second subscription would run
    // each handler twice.
    if (_userDataManager && !_userSettingModel) {
        _userSettingModel = _userDataManager->UserSettingModel();
        if (_userSettingModel) {
            _userSettingModel->OnBgmSoundChanged.Subscribe(this, &SoundManager::HandleBgmSoundChanged);
            _userSettingModel->OnSfxSoundChanged.Subscribe(this, &SoundManager::HandleSfxSoundChanged);
        }
    }
    // Looping music with a fade-in and no self-crossfade. The task is dropped, so Initialize ends
    // without waiting for the clip.
    PlayAsync(ESoundType::BGM_Lobby, false, true, true, 1, 1, 0, true, false).Forget();
    co_return;
}

// Ownership stays in _sources, which only grows; the pool, the busy list and the music members
// hold plain handles to its entries.
Engine::Ref<SoundSource> SoundManager::MakeSource(const char* group)
{
    _sources.push_back(Engine::New<SoundSource>(Engine::AudioSystem::Instance().Mixer().Group(group)));
    return Engine::Ref<SoundSource>(_sources.back());
}

void SoundManager::InitializeAudioSources()
{
    if (_bgmSource01)
        return;
    _bgmSource01 = MakeSource(BgmGroup);
    _bgmSource02 = MakeSource(BgmGroup);
    _currentBgmSource = _bgmSource01;
    for (int i = 0; i < _poolSize; ++i)
        _sfxPool.push_back(MakeSource(SfxGroup));
}

void SoundManager::ApplyVolume()
{
    if (!_settingData)
        return;
    Engine::AudioMixer& mixer = Engine::AudioSystem::Instance().Mixer();
    if (!mixer.Group(BgmGroup))
        return;
    mixer.SetFloat(BgmGroup, ToDecibels(_settingData->BgmVolume()));
    mixer.SetFloat(SfxGroup, ToDecibels(_settingData->SfxVolume()));
}

// A value without an enum name gets an empty key. The returned reference survives later
// insertions, since an unordered_map does not move its elements when it rehashes.
const std::string& SoundManager::GetSoundKey(ESoundType type)
{
    auto found = _soundKeyCache.find(type);
    if (found == _soundKeyCache.end())
        found = _soundKeyCache.emplace(type, std::string(Engine::EnumName(type).value_or(""))).first;
    return found->second;
}

Engine::Task<std::shared_ptr<const Engine::AudioClip>> SoundManager::LoadAsync(std::string key)
{
    if (!_addressable)
        co_return nullptr;
    if (const auto cached = _clipCache.find(key); cached != _clipCache.end())
        co_return cached->second;
    auto clip = co_await _addressable->LoadAsync<Engine::AudioClip>(key);
    // A null result is not stored, so the next request for the key tries to load again.
    if (clip)
        _clipCache[key] = clip;
    co_return clip;
}

std::shared_ptr<const Engine::AudioClip> SoundManager::Get(const std::string& key)
{
    const auto cached = _clipCache.find(key);
    return cached == _clipCache.end() ? nullptr : cached->second;
}

Engine::Task<> SoundManager::PlayAsync(ESoundType soundType, bool isSFX, bool loop, bool fade, float volumeScale,
    float pitch, float pitchRandomness, bool allowDuplicate, bool crossfadeLoop)
{
    const auto clip = co_await LoadAsync(GetSoundKey(soundType));
    if (clip)
        Start(soundType, clip, isSFX, loop, fade, volumeScale, pitch, pitchRandomness, allowDuplicate, crossfadeLoop);
}

void SoundManager::Play(ESoundType soundType, bool isSFX, bool loop, bool fade, float volumeScale, float pitch,
    float pitchRandomness, bool allowDuplicate, bool crossfadeLoop)
{
    if (_addressable) {
        auto known = _clipByType.find(soundType);
        // The first play after loading finds the clip by name and files it under its type; later
        // plays need a single lookup and no string.
        if (known == _clipByType.end())
            if (const auto cached = _clipCache.find(GetSoundKey(soundType)); cached != _clipCache.end())
                known = _clipByType.emplace(soundType, cached->second).first;
        if (known != _clipByType.end()) {
            // What it throws ends only this sound, reported as the dropped request's error would be.
            Engine::RunGuarded("forgotten task", [&] {
                Start(soundType, known->second, isSFX, loop, fade, volumeScale, pitch, pitchRandomness,
                    allowDuplicate, crossfadeLoop);
            });
            return;
        }
    }
    PlayAsync(soundType, isSFX, loop, fade, volumeScale, pitch, pitchRandomness, allowDuplicate, crossfadeLoop)
        .Forget();
}

// Effects ignore fade and crossfadeLoop, while music ignores volumeScale, pitchRandomness and
// allowDuplicate. The current track type is recorded even if PlayBGM then finds the same clip
// already set and leaves it alone.
void SoundManager::Start(ESoundType soundType, const std::shared_ptr<const Engine::AudioClip>& clip, bool isSFX,
    bool loop, bool fade, float volumeScale, float pitch, float pitchRandomness, bool allowDuplicate,
    bool crossfadeLoop)
{
    if (isSFX) {
        PlaySFX(clip, loop, volumeScale, pitch, pitchRandomness, allowDuplicate);
        return;
    }
    _currentBgm = soundType;
    PlayBGM(clip, loop, fade, pitch, crossfadeLoop);
}

Engine::Task<Engine::Ref<SoundSource>> SoundManager::PlaySfxLoopAsync(
    ESoundType soundType, float volumeScale, float pitch, bool allowDuplicate)
{
    co_return co_await PlaySfxHandleAsync(soundType, true, volumeScale, pitch, 0, allowDuplicate);
}

Engine::Task<Engine::Ref<SoundSource>> SoundManager::PlaySfxHandleAsync(
    ESoundType soundType, bool loop, float volumeScale, float pitch, float pitchRandomness, bool allowDuplicate)
{
    const auto clip = co_await LoadAsync(GetSoundKey(soundType));
    if (!clip)
        co_return Engine::Ref<SoundSource>();
    co_return PlaySFX(clip, loop, volumeScale, pitch, pitchRandomness, allowDuplicate);
}

// Leaves the bookkeeping alone: once the source no longer plays, the next ReleaseFinishedSfx pass
// drops its clip and lowers the count.
void SoundManager::StopLoop(const Engine::Ref<SoundSource>& source)
{
    if (source && source->IsPlaying())
        source->Source().Stop();
}

Engine::Ref<SoundSource> SoundManager::PlaySFX(const std::shared_ptr<const Engine::AudioClip>& clip, bool loop,
    float volumeScale, float pitch, float pitchRandomness, bool allowDuplicate)
{
    const auto counted = _playingCount.find(clip.get());
    const int count = counted == _playingCount.end() ? 0 : counted->second;
    // With the default limit of 3, a clip counted twice may start once more and the next request
    // is refused. Without duplicates, one counted copy is enough to refuse. Counts fall in the
    // frame sweep, so a copy that has just ended still counts until then.
    if ((!allowDuplicate && count >= 1) || count >= _maxSameClipCount)
        return {};
    const Engine::Ref<SoundSource> source = GetAvailableSfxSource();
    if (!source)
        return {};
    // Pooled sources keep the values of their previous sound, so every property is written again.
    // A pitch of 1 with a randomness of 0.1 lands between 0.9 and 1.1.
    Engine::AudioSource& audio = source->Source();
    audio.SetClip(clip);
    audio.SetLoop(loop);
    audio.SetVolume(volumeScale);
    // A pitch is only heard: the view's generator draws it.
    audio.SetPitch(
        pitchRandomness > 0 ? pitch + Engine::Random::View().Range(-pitchRandomness, pitchRandomness) : pitch);
    source->Play();
    _playingCount[clip.get()] = count + 1;
    // The two busy lists run in parallel: index i in both describes one start, so they must be
    // extended and erased together.
    _busySources.push_back(source);
    _busyClips.push_back(clip);
    return source;
}

Engine::Ref<SoundSource> SoundManager::GetAvailableSfxSource()
{
    for (const Engine::Ref<SoundSource>& source : _sfxPool)
        if (source && !source->IsPlaying())
            return source;
    // A fixed pool with no idle source yields an empty handle, and PlaySFX then plays nothing.
    if (!_expandablePool)
        return {};
    _sfxPool.push_back(MakeSource(SfxGroup));
    return _sfxPool.back();
}

void SoundManager::ReleaseFinishedSfx()
{
    // Runs from the back so that erasing entry i shifts only entries already visited. With three
    // entries it visits 2, 1 and 0, and the test before the decrement keeps the unsigned index
    // from wrapping inside the loop.
    for (size_t i = _busySources.size(); i-- > 0;) {
        const Engine::Ref<SoundSource>& source = _busySources[i];
        if (source && source->IsPlaying())
            continue;
        if (source)
            source->Source().SetClip(nullptr);
        // The entry goes at zero, before the busy list drops its clip, so no key is left pointing
        // at a freed clip whose address another could reuse.
        if (const auto counted = _playingCount.find(_busyClips[i].get()); counted != _playingCount.end())
            if (--counted->second <= 0)
                _playingCount.erase(counted);
        _busySources.erase(_busySources.begin() + static_cast<ptrdiff_t>(i));
        _busyClips.erase(_busyClips.begin() + static_cast<ptrdiff_t>(i));
    }
}

Engine::Task<> SoundManager::WatchFinishedSfxAsync()
{
    const Engine::CancellationToken token = DestroyToken();
    while (!token.IsCancellationRequested()) {
        co_await Engine::NextFrame(token);
        ReleaseFinishedSfx();
    }
}

Engine::Ref<SoundSource> SoundManager::OtherBgmSource() const
{
    return _currentBgmSource == _bgmSource01 ? _bgmSource02 : _bgmSource01;
}

// The tween is bound to the source, so killing that source's tweens also reaches a fade in
// progress. The handle is captured by value because the callback runs after this method has
// returned.
void SoundManager::FadeOutAndStop(const Engine::Ref<SoundSource>& source, float duration)
{
    Engine::Tweens::Volume(*source, source->Source(), 0, duration)->OnComplete(*source, [source] {
        if (source)
            source->Source().Stop();
    });
}

void SoundManager::PlayBGM(
    const std::shared_ptr<const Engine::AudioClip>& clip, bool loop, bool fade, float pitch, bool crossfadeLoop)
{
    if (!_currentBgmSource)
        return;
    // Asking for the track already set lets it play on instead of restarting it; the loop, fade
    // and pitch of the new request are then ignored.
    if (_currentBgmSource->Source().Clip() == clip)
        return;
    // A monitor left running would later fade its old clip in over the new track, and a leftover
    // fade would keep changing the volume set below.
    StopBgmLoopMonitor();
    Engine::TweenManager::Kill(*_bgmSource01);
    Engine::TweenManager::Kill(*_bgmSource02);
    // A track that crossfades into itself plays through once per source; the monitor starts each
    // further pass.
    const bool sourceLoop = loop && !crossfadeLoop;

    auto start = [&](const Engine::Ref<SoundSource>& source, float volume) {
        Engine::AudioSource& audio = source->Source();
        audio.SetLoop(sourceLoop);
        audio.SetClip(clip);
        audio.SetPitch(pitch);
        audio.SetVolume(volume);
        source->Play();
    };
    if (!fade) {
        start(_currentBgmSource, 1);
    } else if (_currentBgmSource->IsPlaying()) {
        const Engine::Ref<SoundSource> target = OtherBgmSource();
        start(target, 0);
        // Needs the old current source, so the member is switched only after this fade has begun.
        FadeOutAndStop(_currentBgmSource, BgmFadeDuration);
        Engine::Tweens::Volume(*target, target->Source(), 1, BgmFadeDuration);
        _currentBgmSource = target;
    } else {
        start(_currentBgmSource, 0);
        Engine::Tweens::Volume(*_currentBgmSource, _currentBgmSource->Source(), 1, BgmFadeDuration);
    }
    if (loop && crossfadeLoop) {
        // Linked to the destroy token, so the monitor ends with the component as well as through
        // StopBgmLoopMonitor.
        _bgmLoopCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
        CrossfadeLoopMonitorAsync(clip, pitch, _bgmLoopCts->Token()).Forget();
    }
}

void SoundManager::StopBgmLoopMonitor()
{
    if (_bgmLoopCts)
        _bgmLoopCts->Cancel();
    _bgmLoopCts.reset();
}

Engine::Task<> SoundManager::CrossfadeLoopMonitorAsync(
    std::shared_ptr<const Engine::AudioClip> clip, float pitch, Engine::CancellationToken token)
{
    // A 60 s clip triggers at 57 s, leaving 3 s for the overlap. A 2 s clip gives -1, so the time
    // test below fails after the first frame.
    const float triggerTime = clip->Length() - BgmLoopCrossfadeDuration;
    // Cancellation during the wait arrives as an exception and is the normal way out, so it is
    // swallowed; other errors still leave the task.
    try {
        while (!token.IsCancellationRequested()) {
            // Read anew on each pass, because the end of the loop swaps the current source. The
            // wait also ends if this source stops early.
            const Engine::Ref<SoundSource> current = _currentBgmSource;
            // One frame a pass at least: a clip of 3 s or less would otherwise trigger again at once, for ever.
            do
                co_await Engine::NextFrame(token);
            while (current && current->IsPlaying() && current->Source().Time() < triggerTime);

            const Engine::Ref<SoundSource> target = OtherBgmSource();
            Engine::AudioSource& audio = target->Source();
            audio.SetClip(clip);
            audio.SetPitch(pitch);
            audio.SetLoop(false);
            audio.SetVolume(0);
            audio.SetOutput(Engine::AudioSystem::Instance().Mixer().Group(BgmGroup));
            target->Play();
            if (current) {
                // Ends a fade-in still running on this source, so that two tweens do not pull its
                // volume in opposite directions.
                Engine::TweenManager::Kill(*current);
                FadeOutAndStop(current, BgmLoopCrossfadeDuration);
            }
            Engine::Tweens::Volume(*target, audio, 1, BgmLoopCrossfadeDuration);
            _currentBgmSource = target;
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

// Both clip caches go together, or Play would still find old clips by type. The counts go with the
// busy lists that keep their keys alive. Emptying the music sources also lets the same track start
// again, since PlayBGM skips a clip already set. The sources themselves and the pool stay for
// reuse.
void SoundManager::ClearAll()
{
    StopBgmLoopMonitor();
    _clipCache.clear();
    _clipByType.clear();
    _playingCount.clear();
    _busySources.clear();
    _busyClips.clear();
    for (const Engine::Ref<SoundSource>& source : _sfxPool)
        if (source)
            source->Source().SetClip(nullptr);
    for (const auto& source : { _bgmSource01, _bgmSource02 })
        if (source)
            source->Source().SetClip(nullptr);
}

} // namespace Morvane::Template
