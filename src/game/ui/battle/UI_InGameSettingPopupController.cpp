/*
 * Hands one shared settings model to the rows of the battle's settings popup and saves that model
 * when the popup hides. The user data manager is fetched once at creation, and Setup and OnHide
 * both ask it for the model.
 */
#include "game/ui/battle/UI_InGameSettingPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/battle/UI_SettingPanel_CameraShake.h"
#include "game/ui/battle/UI_SettingPanel_Effect.h"
#include "game/ui/battle/UI_SettingPanel_Sound.h"
#include "game/ui/lobby/setting/UI_SettingPanel_Vibration.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSettingPopupController);

void UI_InGameSettingPopupController::OnCreate()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
}

void UI_InGameSettingPopupController::Setup()
{
    // Without a manager the rows are still set up, but with an empty model.
    const auto model = _userDataManager ? _userDataManager->UserSettingModel() : Engine::Ref<UserSettingModel>();
    if (_bgmSetting)
        _bgmSetting->Setup(model);
    if (_sfxSetting)
        _sfxSetting->Setup(model);
    if (_damageSetting)
        _damageSetting->Setup(model);
    if (_effectSetting)
        _effectSetting->Setup(model);
    if (_vibrationSetting)
        _vibrationSetting->Setup(model);
    if (_cameraShakeSetting)
        _cameraShakeSetting->Setup(model);
}

void UI_InGameSettingPopupController::OnHide()
{
    // The model is asked for again here and not kept from Setup, so the save goes to the one the
    // manager holds at this moment.
    if (_userDataManager)
        if (const auto model = _userDataManager->UserSettingModel())
            model->Save();
    PopupBase::OnHide();
}

} // namespace Morvane::Template
