/*
 * Keeps a volume slider, its mute button and its icon in step with either the music or the effects
 * volume, as _isBgm selects. Slider moves are written to the live setting and the saved model;
 * volume changes from the live setting come back through ShowCurrentVolume.
 */
#include "game/ui/battle/UI_SettingPanel_Sound.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/sound/SoundSetting.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SettingPanel_Sound);

namespace {
bool IsSilent(float volume)
{
    // Compares with a small tolerance because a slider's float may stop just short of zero:
    // 0.000001 counts as silent, 0.01 does not.
    return std::fabs(volume) < 1e-5f;
}
} // namespace

void UI_SettingPanel_Sound::OnCreate()
{
    _soundService = GlobalServiceLocator::Instance().Get<ISoundService>();
    if (_soundService)
        _soundSetting = _soundService->GetSoundSetting();
}

void UI_SettingPanel_Sound::OnEnable()
{
    if (_soundSlider)
        _soundSlider->ValueChanged().Subscribe(this, &UI_SettingPanel_Sound::HandleSliderChanged);
    if (_muteButton)
        _muteButton->OnClick.Subscribe(this, &UI_SettingPanel_Sound::HandleMuteClicked);
    if (_soundSetting)
        _soundSetting->OnVolumeChanged().Subscribe(this, &UI_SettingPanel_Sound::ShowCurrentVolume);
}

void UI_SettingPanel_Sound::OnDisable()
{
    if (_soundSlider)
        _soundSlider->ValueChanged().Unsubscribe(this, &UI_SettingPanel_Sound::HandleSliderChanged);
    if (_muteButton)
        _muteButton->OnClick.Unsubscribe(this, &UI_SettingPanel_Sound::HandleMuteClicked);
    if (_soundSetting)
        _soundSetting->OnVolumeChanged().Unsubscribe(this, &UI_SettingPanel_Sound::ShowCurrentVolume);
}

void UI_SettingPanel_Sound::Setup(Engine::Ref<UserSettingModel> userModel)
{
    _userModel = std::move(userModel);
    ShowCurrentVolume();
}

void UI_SettingPanel_Sound::ShowCurrentVolume()
{
    // Without a live setting the saved volume is what holds.
    float volume = 1;
    // With neither a live setting nor a model the slider and icon stay as they are.
    if (_soundSetting)
        volume = _isBgm ? _soundSetting->BgmVolume() : _soundSetting->SfxVolume();
    else if (_userModel)
        volume = _isBgm ? _userModel->BgmSound() : _userModel->SfxSound();
    else
        return;
    // Set without notifying, or showing a volume would run HandleSliderChanged and write the same
    // value back.
    if (_soundSlider)
        _soundSlider->SetValueWithoutNotify(volume);
    UpdateIcon(volume);
}

void UI_SettingPanel_Sound::HandleSliderChanged(const float& value)
{
    if (_isBgm) {
        if (_soundSetting)
            _soundSetting->SetBgmVolume(value);
        if (_userModel)
            _userModel->SetBgmSound(value);
    } else {
        if (_soundSetting)
            _soundSetting->SetSfxVolume(value);
        if (_userModel)
            _userModel->SetSfxSound(value);
    }
    // Drawn from the value at hand, as a row with only a saved model gets no volume event.
    UpdateIcon(value);
}

void UI_SettingPanel_Sound::HandleMuteClicked()
{
    // Goes through the notifying SetValue, so HandleSliderChanged does the storing. The earlier
    // volume is not remembered: from 0.4 the first press gives 0 and the second gives 1.
    if (_soundSlider)
        _soundSlider->SetValue(IsSilent(_soundSlider->Value()) ? 1.0f : 0.0f);
}

void UI_SettingPanel_Sound::UpdateIcon(float volume)
{
    if (_soundIcon)
        _soundIcon->SetSprite(IsSilent(volume) ? _muteSprite : _unmuteSprite);
}

} // namespace Morvane::Template
