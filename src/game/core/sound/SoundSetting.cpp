/*
 * Both setters go through one helper that clamps before comparing, so 1.5 over a stored 1 raises
 * nothing.
 */
#include "game/core/sound/SoundSetting.h"

#include "engine/base/FloatCompare.h"

#include <algorithm>

namespace Morvane::Template {

void SoundSetting::SetBgmVolume(float volume)
{
    Set(_bgmVolume, volume);
}

void SoundSetting::SetSfxVolume(float volume)
{
    Set(_sfxVolume, volume);
}

void SoundSetting::Set(float& stored, float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (Engine::Approximately(stored, volume))
        return;
    // Stored first, so listeners read the new volume.
    stored = volume;
    _onVolumeChanged.Raise();
}

} // namespace Morvane::Template
