#include "game/core/sound/SoundSetting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Morvane::Template {

namespace {

bool Approximately(float a, float b)
{
    return std::fabs(b - a)
        < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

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
    if (Approximately(stored, volume))
        return;
    stored = volume;
    _onVolumeChanged.Raise();
}

} // namespace Morvane::Template
