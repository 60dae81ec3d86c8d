#pragma once

#include "engine/base/Event.h"
#include "engine/scene/DataAsset.h"

namespace Morvane::Template {

/// The music and effect volumes, 0 to 1, that the sound service hands to the mixer.
class ISoundSettingProvider {
public:
    virtual float BgmVolume() const = 0;
    virtual float SfxVolume() const = 0;
    virtual Engine::Event<>& OnVolumeChanged() = 0;

protected:
    ~ISoundSettingProvider() = default;
};

/// The two volumes as one shared asset; the player's own settings are copied into it when they change.
class SoundSetting final : public Engine::DataAsset, public ISoundSettingProvider {
public:
    float BgmVolume() const override { return _bgmVolume; }
    float SfxVolume() const override { return _sfxVolume; }
    Engine::Event<>& OnVolumeChanged() override { return _onVolumeChanged; }

    /// Clamps to 0..1 and raises `OnVolumeChanged` unless the value is (about) the stored one.
    void SetBgmVolume(float volume);
    void SetSfxVolume(float volume);

private:
    void Set(float& stored, float volume);

    float _bgmVolume = 1;
    float _sfxVolume = 1;
    Engine::Event<> _onVolumeChanged;
};

} // namespace Morvane::Template
