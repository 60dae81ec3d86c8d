#include "game/ui/battle/UI_SettingPanel_CameraShake.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/battle/UI_SettingPanel_Effect.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SettingPanel_CameraShake);

void UI_SettingPanel_CameraShake::OnEnable()
{
    if (_onButton)
        _onButton->OnClick.Subscribe(this, &UI_SettingPanel_CameraShake::HandleOn);
    if (_offButton)
        _offButton->OnClick.Subscribe(this, &UI_SettingPanel_CameraShake::HandleOff);
}

void UI_SettingPanel_CameraShake::OnDisable()
{
    if (_onButton)
        _onButton->OnClick.Unsubscribe(this, &UI_SettingPanel_CameraShake::HandleOn);
    if (_offButton)
        _offButton->OnClick.Unsubscribe(this, &UI_SettingPanel_CameraShake::HandleOff);
}

void UI_SettingPanel_CameraShake::Setup(Engine::Ref<UserSettingModel> userModel)
{
    _userModel = std::move(userModel);
    Redraw();
}

void UI_SettingPanel_CameraShake::SetValue(bool isOn)
{
    if (_userModel)
        _userModel->SetIsCameraShake(isOn);
    Redraw();
}

void UI_SettingPanel_CameraShake::Redraw()
{
    DrawOnOffButtons(
        _onButtonImage, _offButtonImage, _enableSprite, _disableSprite, _userModel && _userModel->IsCameraShake());
}

} // namespace Morvane::Template
