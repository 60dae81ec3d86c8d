/*
 * Handles the buttons and drawing for rows backed by one saved flag. A press writes through the
 * derived row's Write, and Redraw reads the flag back through Read, so the buttons show what the
 * model holds rather than what was pressed.
 */
#include "game/ui/battle/UI_SettingPanel_OnOff.h"

#include "engine/ui/Graphic.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/battle/UI_SettingPanel_Effect.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

void UI_SettingPanel_OnOff::OnEnable()
{
    if (_onButton)
        _onButton->OnClick.Subscribe(this, &UI_SettingPanel_OnOff::HandleOn);
    if (_offButton)
        _offButton->OnClick.Subscribe(this, &UI_SettingPanel_OnOff::HandleOff);
}

void UI_SettingPanel_OnOff::OnDisable()
{
    if (_onButton)
        _onButton->OnClick.Unsubscribe(this, &UI_SettingPanel_OnOff::HandleOn);
    if (_offButton)
        _offButton->OnClick.Unsubscribe(this, &UI_SettingPanel_OnOff::HandleOff);
}

void UI_SettingPanel_OnOff::Setup(Engine::Ref<UserSettingModel> userModel)
{
    _userModel = std::move(userModel);
    Redraw();
}

void UI_SettingPanel_OnOff::SetValue(bool isOn)
{
    // Before Setup has supplied a model a press stores nothing.
    if (_userModel)
        Write(*_userModel, isOn);
    Redraw();
}

void UI_SettingPanel_OnOff::Redraw()
{
    // The null check comes first so that Read never gets a missing model; the row then shows off.
    DrawOnOffButtons(_onButtonImage, _offButtonImage, _enableSprite, _disableSprite, _userModel && Read(*_userModel));
}

} // namespace Morvane::Template
