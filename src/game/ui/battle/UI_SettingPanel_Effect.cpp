/*
 * Runs an on/off row for battle effects or damage numbers, chosen by _settingType. A button press
 * goes through SetValue, which writes to the live setting and to the saved model, and Redraw then
 * draws whatever CurrentValue reports. Changes made elsewhere arrive through the live setting's
 * events and end in the same Redraw.
 */
#include "game/ui/battle/UI_SettingPanel_Effect.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/core/effects/EffectSetting.h"
#include "game/core/effects/IEffectService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/models/UserSettingModel.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SettingPanel_Effect);

// Free function because the UI_SettingPanel_OnOff rows draw with it too. With isOn false the off
// button wears the enable sprite: that sprite marks the chosen side, not the "on" side.
void DrawOnOffButtons(const Engine::Ref<Engine::UI::Image>& onImage, const Engine::Ref<Engine::UI::Image>& offImage,
    const std::string& enableSprite, const std::string& disableSprite, bool isOn)
{
    if (onImage)
        onImage->SetSprite(isOn ? enableSprite : disableSprite);
    if (offImage)
        offImage->SetSprite(isOn ? disableSprite : enableSprite);
}

void UI_SettingPanel_Effect::OnCreate()
{
    // Fetched at creation because OnEnable subscribes through it. Without the effect service it
    // stays null and the row works on the saved model alone.
    if (const auto effects = GlobalServiceLocator::Instance().Get<IEffectService>())
        _effectSetting = effects->GetEffectSetting();
}

void UI_SettingPanel_Effect::OnEnable()
{
    if (_onButton)
        _onButton->OnClick.Subscribe(this, &UI_SettingPanel_Effect::HandleOn);
    if (_offButton)
        _offButton->OnClick.Subscribe(this, &UI_SettingPanel_Effect::HandleOff);
    if (_effectSetting) {
        // Both events lead to Redraw whatever the row's type; a change of the other setting just
        // draws the same state again.
        _effectSetting->OnEffectSettingChanged.Subscribe(this, &UI_SettingPanel_Effect::Redraw);
        _effectSetting->OnDamageSettingChanged.Subscribe(this, &UI_SettingPanel_Effect::Redraw);
    }
}

void UI_SettingPanel_Effect::OnDisable()
{
    if (_onButton)
        _onButton->OnClick.Unsubscribe(this, &UI_SettingPanel_Effect::HandleOn);
    if (_offButton)
        _offButton->OnClick.Unsubscribe(this, &UI_SettingPanel_Effect::HandleOff);
    if (_effectSetting) {
        _effectSetting->OnEffectSettingChanged.Unsubscribe(this, &UI_SettingPanel_Effect::Redraw);
        _effectSetting->OnDamageSettingChanged.Unsubscribe(this, &UI_SettingPanel_Effect::Redraw);
    }
}

void UI_SettingPanel_Effect::Setup(Engine::Ref<UserSettingModel> userModel)
{
    _userModel = std::move(userModel);
    Redraw();
}

bool UI_SettingPanel_Effect::CurrentValue() const
{
    // Without a live setting the saved choice is what holds.
    switch (_settingType) {
    case EEffectSettingType::Damage:
        // The live setting wins over the saved one. With neither present the row reads as off.
        return _effectSetting ? _effectSetting->IsDamageVisible() : _userModel && _userModel->ShowDamageFloating();
    case EEffectSettingType::Effect:
        return _effectSetting ? _effectSetting->IsEffectVisible() : _userModel && _userModel->ShowEffect();
    case EEffectSettingType::None:
        break;
    }
    return _noneValue;
}

void UI_SettingPanel_Effect::SetValue(bool isOn)
{
    switch (_settingType) {
    case EEffectSettingType::Damage:
        // Both copies are written: CurrentValue reads the live one first, and the saved one is its
        // fallback.
        if (_effectSetting)
            _effectSetting->SetDamageVisible(isOn);
        if (_userModel)
            _userModel->SetShowDamageFloating(isOn);
        break;
    case EEffectSettingType::Effect:
        if (_effectSetting)
            _effectSetting->SetEffectVisible(isOn);
        if (_userModel)
            _userModel->SetShowEffect(isOn);
        break;
    case EEffectSettingType::None:
        _noneValue = isOn; // only the buttons change
        // Returns early, since there is no setting to write; _noneValue keeps the choice for later
        // redraws.
        DrawOnOffButtons(_onButtonImage, _offButtonImage, _enableSprite, _disableSprite, isOn);
        return;
    }
    // Needed for a row without a live setting, which gets no change event.
    Redraw();
}

void UI_SettingPanel_Effect::Redraw()
{
    DrawOnOffButtons(_onButtonImage, _offButtonImage, _enableSprite, _disableSprite, CurrentValue());
}

} // namespace Morvane::Template
