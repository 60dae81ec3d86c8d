#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class UI_SettingPanel_CameraShake;
class UI_SettingPanel_Vibration;
class UI_SettingPanel_Effect;
class UI_SettingPanel_Sound;
class UserDataManager;

/// The battle's settings: music and effect volume, battle effects, floating damage numbers and camera shake. Each
/// row applies its change at once; closing saves the settings.
class UI_InGameSettingPopupController final : public PopupBase {
public:
    FIELDS(UI_InGameSettingPopupController, _bgmSetting, _sfxSetting, _damageSetting, _effectSetting, _vibrationSetting,
        _cameraShakeSetting)

    void Setup() override;
    void OnHide() override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<UI_SettingPanel_Sound> _bgmSetting;
    Engine::Ref<UI_SettingPanel_Sound> _sfxSetting;
    Engine::Ref<UI_SettingPanel_Effect> _damageSetting;
    Engine::Ref<UI_SettingPanel_Effect> _effectSetting;
    Engine::Ref<UI_SettingPanel_Vibration> _vibrationSetting;
    Engine::Ref<UI_SettingPanel_CameraShake> _cameraShakeSetting;
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
