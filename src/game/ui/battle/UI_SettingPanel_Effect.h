#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

class CustomButton;
class EffectSetting;
class UserSettingModel;

enum class EEffectSettingType : int32_t { None = 0, Effect = 1, Damage = 2 };
ENUM_NAMES(EEffectSettingType, None, Effect, Damage)

/// Draws an on/off pair: the chosen side wears the enable sprite, the other the disable sprite.
void DrawOnOffButtons(const Engine::Ref<Engine::UI::Image>& onImage, const Engine::Ref<Engine::UI::Image>& offImage,
    const std::string& enableSprite, const std::string& disableSprite, bool isOn);

/// An on/off row of the settings for battle effects or floating damage numbers, set live and in the saved
/// settings.
class UI_SettingPanel_Effect final : public Engine::Component {
public:
    FIELDS(UI_SettingPanel_Effect, _onButton, _offButton, _onButtonImage, _offButtonImage, _settingType, _enableSprite,
        _disableSprite)

    void Setup(Engine::Ref<UserSettingModel> userModel);
    bool CurrentValue() const;
    void SetValue(bool isOn);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleOn() { SetValue(true); }
    void HandleOff() { SetValue(false); }
    void Redraw();

    Engine::Ref<CustomButton> _onButton;
    Engine::Ref<CustomButton> _offButton;
    Engine::Ref<Engine::UI::Image> _onButtonImage;
    Engine::Ref<Engine::UI::Image> _offButtonImage;
    EEffectSettingType _settingType = EEffectSettingType::None;
    std::string _enableSprite = "ui/buttons/green";
    std::string _disableSprite = "ui/buttons/grey";
    Engine::Ref<EffectSetting> _effectSetting;
    Engine::Ref<UserSettingModel> _userModel;
    bool _noneValue = false; // what a row of no setting shows
};

} // namespace Morvane::Template
